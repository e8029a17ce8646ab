#include "scenes/TileLayerRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/render/Canvas.h"
#include "engine/render/Sprite.h"

namespace {
// A cell's mirrorings as a quarter turn (clockwise on screen) after an optional mirror across, the
// way the canvas draws: found once for the eight combinations.
struct Turn {
  int quarters;
  bool mirror;
};
Turn TurnOf(uint8_t flags) {
  // Where the cell's x and y axes go, as 2 x 2 integer matrices on screen (y down).
  auto mul = [](const int a[4], const int b[4], int out[4]) {
    out[0] = a[0] * b[0] + a[1] * b[2];
    out[1] = a[0] * b[1] + a[1] * b[3];
    out[2] = a[2] * b[0] + a[3] * b[2];
    out[3] = a[2] * b[1] + a[3] * b[3];
  };
  int m[4] = {1, 0, 0, 1};
  const int diag[4] = {0, 1, 1, 0}, across[4] = {-1, 0, 0, 1}, down[4] = {1, 0, 0, -1};
  int t[4];
  // The diagonal first, then across, then down.
  if (flags & 4) {
    mul(diag, m, t);
    std::copy(t, t + 4, m);
  }
  if (flags & 1) {
    mul(across, m, t);
    std::copy(t, t + 4, m);
  }
  if (flags & 2) {
    mul(down, m, t);
    std::copy(t, t + 4, m);
  }
  const int quarter[4] = {0, -1, 1, 0};  // a quarter turn clockwise on screen
  for (int q = 0; q < 4; ++q)
    for (int f = 0; f < 2; ++f) {
      int r[4] = {1, 0, 0, 1};
      for (int i = 0; i < q; ++i) {
        mul(quarter, r, t);
        std::copy(t, t + 4, r);
      }
      if (f) {
        mul(r, across, t);
        std::copy(t, t + 4, r);
      }
      if (std::equal(r, r + 4, m)) return {q, f == 1};
    }
  return {0, false};
}
}  // namespace

bool TileLayerRenderer::Prepare(const Camera::View& view) {
  if (width <= 0 || height <= 0 || cells.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
    return false;
  const Transform& t = transform();
  const Vector3 at = t.position();
  cell_ = std::fabs(t.lossyScale().x) * cellUnits;
  if (cell_ <= 0) return false;
  originX_ = at.x;
  originY_ = at.y;
  depthZ_ = at.z;
  // Columns from the left, rows from the top (the grid's top edge is height cells up).
  const float top = originY_ + static_cast<float>(height) * cell_;
  x0_ = std::max(0, static_cast<int>(std::floor((view.left - originX_) / cell_)));
  x1_ = std::min(width - 1, static_cast<int>(std::floor((view.right - originX_) / cell_)));
  y0_ = std::max(0, static_cast<int>(std::floor((top - view.top) / cell_)));
  y1_ = std::min(height - 1, static_cast<int>(std::floor((top - view.bottom) / cell_)));
  return x0_ <= x1_ && y0_ <= y1_;
}

void TileLayerRenderer::Draw(Canvas& canvas, const Camera::View& view) {
  const float top = originY_ + static_cast<float>(height) * cell_;
  const bool flipped = flips.size() == cells.size();
  for (int y = y0_; y <= y1_; ++y) {
    const float cellTop = top - static_cast<float>(y) * cell_;
    const int sy0 = static_cast<int>(std::lround(view.ToScreen(0, cellTop).y));
    const int sy1 = static_cast<int>(std::lround(view.ToScreen(0, cellTop - cell_).y));
    for (int x = x0_; x <= x1_; ++x) {
      const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
      const Sprite* s = cells[i];
      if (!s) continue;
      const float left = originX_ + static_cast<float>(x) * cell_;
      const int sx0 = static_cast<int>(std::lround(view.ToScreen(left, 0).x));
      const int sx1 = static_cast<int>(std::lround(view.ToScreen(left + cell_, 0).x));
      const SDL_Rect dst{sx0, sy0, sx1 - sx0, sy1 - sy0};
      const uint8_t f = flipped ? flips[i] : 0;
      if (f == 0) {
        canvas.DrawSprite(*s, dst, 0, dst.w / 2, dst.h / 2, false, false, tint);
      } else {
        static const Turn turns[8] = {TurnOf(0), TurnOf(1), TurnOf(2), TurnOf(3),
                                      TurnOf(4), TurnOf(5), TurnOf(6), TurnOf(7)};
        const Turn& turn = turns[f & 7];
        canvas.DrawSprite(*s, dst, 90.0 * turn.quarters, dst.w / 2, dst.h / 2, turn.mirror, false, tint);
      }
    }
  }
}
