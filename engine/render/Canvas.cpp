#include "engine/render/Canvas.h"

#include <SDL.h>

#include "engine/Log.h"
#include "engine/render/PixelFont.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"

Canvas::Canvas(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

Canvas::~Canvas() {
  for (SDL_Texture* t : sheets_)
    if (t) SDL_DestroyTexture(t);
  if (font_) SDL_DestroyTexture(font_);
}

SDL_Texture* Canvas::SheetTexture(int sheet) {
  if (revision_ != SpriteLibrary::Revision()) {
    revision_ = SpriteLibrary::Revision();
    // Sheets are only ever added, so the textures made so far stay right.
    for (int i = static_cast<int>(sheets_.size()); i < SpriteLibrary::SheetCount(); ++i) {
      SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, SpriteLibrary::Sheet(i));
      if (!t) Log::Error("cannot make a texture of sheet " + SpriteLibrary::SheetName(i) + ": " + SDL_GetError());
      else SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      sheets_.push_back(t);
    }
  }
  return sheet >= 0 && sheet < static_cast<int>(sheets_.size()) ? sheets_[static_cast<size_t>(sheet)] : nullptr;
}

SDL_Texture* Canvas::FontTexture() {
  if (font_) return font_;
  const int w = PixelFont::kCount * PixelFont::kAdvance, h = PixelFont::kGlyphHeight;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  SDL_FillRect(s, nullptr, 0);
  for (int g = 0; g < PixelFont::kCount; ++g) {
    const uint8_t* rows = PixelFont::Glyph(static_cast<char>(PixelFont::kFirst + g));
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < PixelFont::kGlyphWidth; ++c)
        if (rows[r] & (1 << (2 - c))) {
          auto* p = static_cast<uint8_t*>(s->pixels) + r * s->pitch + (g * PixelFont::kAdvance + c) * 4;
          p[0] = p[1] = p[2] = p[3] = 255;
        }
  }
  font_ = SDL_CreateTextureFromSurface(renderer_, s);
  SDL_FreeSurface(s);
  if (font_) SDL_SetTextureBlendMode(font_, SDL_BLENDMODE_BLEND);
  return font_;
}

void Canvas::Clear(Color c) {
  SDL_Rect all{0, 0, kWidth, kHeight};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderFillRect(renderer_, &all);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Canvas::FillRect(const SDL_Rect& rect, Color c) {
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderFillRect(renderer_, &rect);
  ++drawCalls_;
}

void Canvas::DrawSprite(const Sprite& sprite, const SDL_Rect& dst, double angle, int pivotX, int pivotY,
                        bool flipX, bool flipY, Color tint) {
  SDL_Texture* t = SheetTexture(sprite.sheet);
  if (!t) return;
  SDL_Rect src{sprite.x, sprite.y, sprite.w, sprite.h};
  SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(t, tint.a);
  if (angle == 0 && !flipX && !flipY) {
    SDL_RenderCopy(renderer_, t, &src, &dst);
  } else {
    SDL_Point centre{pivotX, pivotY};
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyEx(renderer_, t, &src, &dst, angle, &centre, static_cast<SDL_RendererFlip>(flip));
  }
  ++drawCalls_;
}

void Canvas::DrawText(std::string_view text, int x, int y, int pixel, Color c) {
  SDL_Texture* t = FontTexture();
  if (!t || pixel <= 0) return;
  SDL_SetTextureColorMod(t, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t, c.a);
  for (char ch : text) {
    int g = PixelFont::Index(ch);
    if (g != 0) {
      SDL_Rect src{g * PixelFont::kAdvance, 0, PixelFont::kGlyphWidth, PixelFont::kGlyphHeight};
      SDL_Rect dst{x, y, PixelFont::kGlyphWidth * pixel, PixelFont::kGlyphHeight * pixel};
      SDL_RenderCopy(renderer_, t, &src, &dst);
      ++drawCalls_;
    }
    x += PixelFont::kAdvance * pixel;
  }
}
