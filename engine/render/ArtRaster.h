#pragma once
#include <SDL_rect.h>

#include <cstdint>
#include <vector>

#include "engine/render/Color.h"

// A picture at art resolution drawn by the CPU, ARGB8888 and not premultiplied: sprite art copied by
// whole pixels at whole scales with tint, alpha and mirroring, and filled boxes, each clipped to the
// picture. Blending is SDL's (source over, alpha kept), so the same drawing gives the same pixels as
// drawing at full size, and the same pixels on every run.
class ArtRaster {
 public:
  // Pixels of a sprite in a sheet, ARGB8888. pitch counts pixels.
  struct Source {
    const uint32_t* pixels = nullptr;
    int pitch = 0;
    SDL_Rect rect{};
    bool opaque = false;     // every pixel fully covered
    bool hardEdged = false;  // every pixel fully clear or fully covered
  };

  ArtRaster(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  const uint32_t* pixels() const { return pixels_.data(); }
  const uint32_t* row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
  SDL_Rect bounds() const { return {0, 0, width_, height_}; }

  void Set(const SDL_Rect& area, uint32_t argb);  // no blending
  void Fill(const SDL_Rect& area, Color colour);  // blended
  // The sprite with its top-left corner at (x, y), each of its pixels scale x scale.
  void Blit(const Source& source, int x, int y, int scale, bool flipX, bool flipY, Color tint);
  // The sprite stretched over `to` by nearest pixels, mirrored as asked and then turned a number of
  // quarter turns clockwise about the middle of `to` (which must then be square), as SDL draws it.
  void Stretch(const Source& source, const SDL_Rect& to, int quarters, bool flipX, bool flipY, Color tint);

 private:
  bool Clip(SDL_Rect& r) const;

  int width_, height_;
  std::vector<uint32_t> pixels_;
};
