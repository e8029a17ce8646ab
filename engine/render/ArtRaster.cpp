/*
 * Draws boxes and sprites into an array of ARGB pixels with integer arithmetic. A drawing call
 * clips its target to the picture, then walks the rows that are left, and sprites work out their
 * source pixels from the unclipped position so that a partly hidden one shows the right part. Blit
 * and Stretch choose one of three pixel rules from the tint and the source's opaque and hardEdged
 * flags, so a wrong flag gives wrong pixels and not merely slower ones.
 */
#include "engine/render/ArtRaster.h"

#include <algorithm>
#include <cstring>
#include <tuple>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
// Source over destination, as SDL blends: colour and alpha modulated first, then weighed by alpha.
inline uint32_t Over(uint32_t d, uint32_t sr, uint32_t sg, uint32_t sb, uint32_t sa) {
  // A shortcut: with sa at 255 the formulas below give the same pixel.
  if (sa == 255) return 0xFF000000u | sr << 16 | sg << 8 | sb;
  const uint32_t inv = 255 - sa;
  uint32_t dr = (d >> 16) & 255, dg = (d >> 8) & 255, db = d & 255, da = d >> 24;
  // Each product is divided and rounded down on its own. Red 200 at alpha 128 over red 100 gives
  // 200 * 128 / 255 = 100 plus 127 * 100 / 255 = 49, so 149. As sa and inv add up to 255, a
  // channel cannot overflow into its neighbour.
  dr = sr * sa / 255 + inv * dr / 255;
  dg = sg * sa / 255 + inv * dg / 255;
  db = sb * sa / 255 + inv * db / 255;
  da = sa + inv * da / 255;
  return da << 24 | dr << 16 | dg << 8 | db;
}

inline uint32_t Tinted(uint32_t d, uint32_t s, Color t) {
  // The two alphas multiply before anything is drawn, and a product that rounds down to 0 leaves
  // the destination as it was.
  uint32_t sa = (s >> 24) * t.a / 255;
  if (sa == 0) return d;
  return Over(d, ((s >> 16) & 255) * t.r / 255, ((s >> 8) & 255) * t.g / 255, (s & 255) * t.b / 255, sa);
}
}  // namespace

ArtRaster::ArtRaster(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0) {}

// Cuts r down to the picture in place. False means nothing is left of it, and callers then draw
// nothing.
bool ArtRaster::Clip(SDL_Rect& r) const {
  const SDL_Rect all = bounds();
  return SDL_IntersectRect(&r, &all, &r) == SDL_TRUE;
}

void ArtRaster::Set(const SDL_Rect& area, uint32_t argb) {
  SDL_Rect r = area;
  if (!Clip(r)) return;
  for (int y = r.y; y < r.y + r.h; ++y) {
    uint32_t* out = pixels_.data() + static_cast<size_t>(y) * width_ + r.x;
    std::fill(out, out + r.w, argb);
  }
}

void ArtRaster::Fill(const SDL_Rect& area, Color c) {
  if (c.a == 0) return;
  if (c.a == 255) {
    Set(area, 0xFF000000u | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b);
    return;
  }
  SDL_Rect r = area;
  if (!Clip(r)) return;
  for (int y = r.y; y < r.y + r.h; ++y) {
    uint32_t* out = pixels_.data() + static_cast<size_t>(y) * width_ + r.x;
    for (int i = 0; i < r.w; ++i) out[i] = Over(out[i], c.r, c.g, c.b, c.a);
  }
}

namespace {
// Copy overwrites, Pick writes covered pixels and skips clear ones, Tint modulates and blends.
// Pick relies on alphas of 0 or 255.
enum class Mode { Copy, Pick, Tint };

// n pixels along a row; the source runs backwards for a mirrored picture.
template <Mode mode, int step>
void Row(uint32_t* to, const uint32_t* from, int n, Color tint) {
  if constexpr (mode == Mode::Copy && step == 1) {
    std::memcpy(to, from, static_cast<size_t>(n) * 4);
    return;
  }
  // Counts the pixels done across both loops: the one-pixel loop at the end takes the last few the
  // wide loop left, or the whole row when there was no wide loop.
  int i = 0;
#if defined(__SSE2__)
  if constexpr (mode != Mode::Tint) {
    // Four pixels at a time. A hard-edged pixel's alpha is 0 or 255, so its top bit alone picks it.
    for (; i + 4 <= n; i += 4) {
      __m128i p;
      if constexpr (step == 1) {
        p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
      } else {
        // Running backwards, the next four pixels lie at from[-i - 3] to from[-i]. They are loaded
        // in memory order and then reversed, so from[-i] is written first.
        p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from - i - 3));
        p = _mm_shuffle_epi32(p, _MM_SHUFFLE(0, 1, 2, 3));
      }
      auto* at = reinterpret_cast<__m128i*>(to + i);
      if constexpr (mode == Mode::Pick) {
        // The arithmetic shift spreads the top alpha bit over all 32 bits: all ones takes the
        // source pixel, all zeros keeps the destination.
        const __m128i take = _mm_srai_epi32(p, 31);
        p = _mm_or_si128(_mm_and_si128(take, p), _mm_andnot_si128(take, _mm_loadu_si128(at)));
      }
      _mm_storeu_si128(at, p);
    }
  }
#endif
  for (; i < n; ++i) {
    const uint32_t p = from[i * step];
    if constexpr (mode == Mode::Copy) {
      to[i] = p;
    } else if constexpr (mode == Mode::Pick) {
      const uint32_t take = static_cast<uint32_t>(static_cast<int32_t>(p) >> 31);
      to[i] = (p & take) | (to[i] & ~take);
    } else {
      to[i] = Tinted(to[i], p, tint);
    }
  }
}

// Turns the direction into a template argument so the loops have a fixed step. When backwards,
// `from` must point at the rightmost source pixel to be read.
template <Mode mode>
void Row(uint32_t* to, const uint32_t* from, int n, bool backwards, Color tint) {
  if (backwards) Row<mode, -1>(to, from, n, tint);
  else Row<mode, 1>(to, from, n, tint);
}
}  // namespace

void ArtRaster::Blit(const Source& s, int x, int y, int scale, bool flipX, bool flipY, Color tint) {
  if (!s.pixels || scale <= 0 || s.rect.w <= 0 || s.rect.h <= 0 || tint.a == 0) return;
  const SDL_Rect whole{x, y, s.rect.w * scale, s.rect.h * scale};
  SDL_Rect r = whole;
  if (!Clip(r)) return;
  const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
  // Any tint but full white at full alpha needs the blending rule, even for an opaque sprite.
  const Mode mode = plain && s.opaque ? Mode::Copy : plain && s.hardEdged ? Mode::Pick : Mode::Tint;
  for (int dy = r.y; dy < r.y + r.h; ++dy) {
    // Measured from the unclipped y: with y = -5 and scale 2, the first visible row, 0, shows
    // source row 2.
    int sy = (dy - y) / scale;
    if (flipY) sy = s.rect.h - 1 - sy;
    const uint32_t* in = s.pixels + static_cast<size_t>(s.rect.y + sy) * s.pitch + s.rect.x;
    uint32_t* out = pixels_.data() + static_cast<size_t>(dy) * width_ + r.x;
    if (scale == 1) {
      // The common case, one to one: rows straight across, or backwards when mirrored.
      const int first = r.x - x;
      // For a sprite 16 wide at x = -3, first is 3: a plain row starts at source column 3, a
      // mirrored one at 16 - 1 - 3 = 12 and runs down from there.
      const uint32_t* from = in + (flipX ? s.rect.w - 1 - first : first);
      switch (mode) {
        case Mode::Copy: Row<Mode::Copy>(out, from, r.w, flipX, tint); break;
        case Mode::Pick: Row<Mode::Pick>(out, from, r.w, flipX, tint); break;
        case Mode::Tint: Row<Mode::Tint>(out, from, r.w, flipX, tint); break;
      }
      continue;
    }
    // Each source pixel repeated scale times along the row.
    for (int dx = r.x; dx < r.x + r.w; ++dx, ++out) {
      const int sx = (dx - x) / scale;
      const uint32_t p = in[flipX ? s.rect.w - 1 - sx : sx];
      if (mode == Mode::Copy || (mode == Mode::Pick && (p >> 24))) *out = p;
      else if (mode == Mode::Tint) *out = Tinted(*out, p, tint);
    }
  }
}

void ArtRaster::Stretch(const Source& s, const SDL_Rect& to, int quarters, bool flipX, bool flipY, Color tint) {
  if (!s.pixels || to.w <= 0 || to.h <= 0 || s.rect.w <= 0 || s.rect.h <= 0 || tint.a == 0) return;
  // Brings any count into 0 to 3, negative ones too: 5 becomes 1 and -1 becomes 3.
  quarters &= 3;
  // An odd turn swaps width and height, and the formulas below stay inside the box only when the
  // two are equal.
  if (quarters % 2 == 1 && to.w != to.h) return;
  SDL_Rect r = to;
  if (!Clip(r)) return;
  const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
  const Mode mode = plain && s.opaque ? Mode::Copy : plain && s.hardEdged ? Mode::Pick : Mode::Tint;
  for (int dy = r.y; dy < r.y + r.h; ++dy) {
    uint32_t* out = pixels_.data() + static_cast<size_t>(dy) * width_ + r.x;
    for (int dx = r.x; dx < r.x + r.w; ++dx, ++out) {
      // Back through the turn to where the pixel lies in the unturned box.
      int u = dx - to.x, v = dy - to.y;
      switch (quarters) {
        // The pair holds copies, so both old values are read before u or v changes. Turned once in
        // a box of 16, the top-right pixel (15, 0) reads from (0, 0), the unturned top-left.
        case 1: std::tie(u, v) = std::pair(v, to.w - 1 - u); break;
        case 2: std::tie(u, v) = std::pair(to.w - 1 - u, to.h - 1 - v); break;
        case 3: std::tie(u, v) = std::pair(to.h - 1 - v, u); break;
        default: break;
      }
      // Rounding down keeps the result inside the sprite: 16 source pixels over 40 put u = 39 at
      // 39 * 16 / 40 = 15. Mirroring follows in source pixels, before the turn as seen on screen.
      int sx = u * s.rect.w / to.w, sy = v * s.rect.h / to.h;
      if (flipX) sx = s.rect.w - 1 - sx;
      if (flipY) sy = s.rect.h - 1 - sy;
      const uint32_t p = s.pixels[static_cast<size_t>(s.rect.y + sy) * s.pitch + s.rect.x + sx];
      if (mode == Mode::Copy || (mode == Mode::Pick && (p >> 24))) *out = p;
      else if (mode == Mode::Tint) *out = Tinted(*out, p, tint);
    }
  }
}
