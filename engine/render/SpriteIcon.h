#pragma once

struct SDL_Surface;
struct Sprite;

// A square RGBA picture of one sprite for a window or desktop icon: the sprite at the largest whole
// scale that fits, centred across and standing on the bottom edge, the rest clear.
class SpriteIcon {
 public:
  // nullptr when the sprite's sheet is not loaded or side is not positive. The caller frees it.
  static SDL_Surface* Make(const Sprite& sprite, int side);
};
