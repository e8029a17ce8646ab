/*
 * Copies one sprite from its sheet into a new, clear, square surface, enlarged by a whole factor
 * or shrunk to fit.
 */
#include "engine/render/SpriteIcon.h"

#include <SDL.h>

#include <algorithm>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"

SDL_Surface* SpriteIcon::Make(const Sprite& sprite, int side) {
  SDL_Surface* sheet = SpriteLibrary::Sheet(sprite.sheet);
  if (!sheet || side <= 0 || sprite.w <= 0 || sprite.h <= 0) return nullptr;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
  if (!icon) return nullptr;
  SDL_FillRect(icon, nullptr, 0);
  // Whole pixels keep pixel art sharp; a sprite larger than the icon is shrunk to fit instead.
  const int k = side / std::max(sprite.w, sprite.h);
  // With side 64, a 24 x 16 sprite gets k = 2 and becomes 48 x 32; a 100 x 50 one gets k = 0 and
  // becomes 64 x 32.
  const int w = k > 0 ? sprite.w * k : sprite.w * side / std::max(sprite.w, sprite.h);
  const int h = k > 0 ? sprite.h * k : sprite.h * side / std::max(sprite.w, sprite.h);
  SDL_Rect src{sprite.x, sprite.y, sprite.w, sprite.h};
  SDL_Rect dst{(side - w) / 2, side - h, w, h};
  SDL_BlendMode was;
  SDL_GetSurfaceBlendMode(sheet, &was);
  // Without blending, alpha is copied as it is. The sheet is shared, so its own mode is put back
  // afterwards.
  SDL_SetSurfaceBlendMode(sheet, SDL_BLENDMODE_NONE);
  SDL_BlitScaled(sheet, &src, icon, &dst);
  SDL_SetSurfaceBlendMode(sheet, was);
  return icon;
}
