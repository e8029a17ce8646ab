/*
 * Draws the visible part of a tile grid, either sprite by sprite or from cached pictures of blocks
 * of cells. Prepare works out the cell size, the origin and the visible range, and the drawing
 * methods read these, so it has to succeed for a view before Draw is called with it. Draw tries
 * the chunk route first and falls back to single cells when that refuses. A cached chunk depends
 * on cell size, tint and contents: a new size or tint is noticed on lookup, a changed cell only
 * through SetCell.
 */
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
// Builds the matrix the flags ask for, then tries mirror-and-turn pairs until one gives the same
// matrix. Flag 4 alone makes {0, 1, 1, 0}, which is a mirror followed by three quarter turns, so
// the result is {3, true}.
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
  // mul writes its output while still reading its inputs, so products land in this scratch array
  // and are copied back.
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
  // Four turns, with and without the mirror, are the same eight matrices the flags can make, so
  // the search returns before this.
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
  // Clamping leaves an empty range when the view misses the grid: a view just left of it gives x1_
  // = -1 against x0_ = 0, and Prepare returns false.
  x0_ = std::max(0, static_cast<int>(std::floor((view.left - originX_) / cell_)));
  x1_ = std::min(width - 1, static_cast<int>(std::floor((view.right - originX_) / cell_)));
  y0_ = std::max(0, static_cast<int>(std::floor((top - view.top) / cell_)));
  y1_ = std::min(height - 1, static_cast<int>(std::floor((top - view.bottom) / cell_)));
  return x0_ <= x1_ && y0_ <= y1_;
}

void TileLayerRenderer::Draw(Canvas& canvas, const Camera::View& view) {
  // Cleared first, so the count reads 0 after a frame drawn cell by cell.
  chunksDrawn_ = 0;
  if (cached && canvas.takesPieces() && DrawChunks(canvas, view)) return;
  DrawCells(canvas, view, x0_, x1_, y0_, y1_);
}

void TileLayerRenderer::SetCell(int x, int y, const Sprite* sprite, uint8_t flip) {
  if (x < 0 || y < 0 || x >= width || y >= height || cells.size() != static_cast<size_t>(width) * height) return;
  const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
  cells[i] = sprite;
  // DrawCell takes flips of the wrong size as all zero, so the array is filled in only when a cell
  // needs a non-zero flip.
  if (flips.size() == cells.size()) flips[i] = flip;
  else if (flip != 0) {
    flips.assign(cells.size(), 0);
    flips[i] = flip;
  }
  // Dropping the chunk makes ChunkAt paint it afresh when next in view: setting cell (17, 5) drops
  // chunk (2, 0).
  const int cx = x / kChunkCells, cy = y / kChunkCells;
  chunks_.erase(std::remove_if(chunks_.begin(), chunks_.end(), [&](const Chunk& c) { return c.x == cx && c.y == cy; }),
                chunks_.end());
}

void TileLayerRenderer::DrawCells(Canvas& canvas, const Camera::View& view, int x0, int x1, int y0, int y1) const {
  const float top = originY_ + static_cast<float>(height) * cell_;
  for (int y = y0; y <= y1; ++y) {
    const float cellTop = top - static_cast<float>(y) * cell_;
    const int sy0 = static_cast<int>(std::lround(view.ToScreen(0, cellTop).y));
    const int sy1 = static_cast<int>(std::lround(view.ToScreen(0, cellTop - cell_).y));
    for (int x = x0; x <= x1; ++x) {
      const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
      if (!cells[i]) continue;
      const float left = originX_ + static_cast<float>(x) * cell_;
      // Edges are rounded, not widths, so neighbours meet and widths may differ by a pixel: edges
      // at 10.4, 20.9 and 31.4 become 10, 21 and 31, giving widths 11 and 10.
      const int sx0 = static_cast<int>(std::lround(view.ToScreen(left, 0).x));
      const int sx1 = static_cast<int>(std::lround(view.ToScreen(left + cell_, 0).x));
      DrawCell(canvas, i, {sx0, sy0, sx1 - sx0, sy1 - sy0});
    }
  }
}

void TileLayerRenderer::DrawCell(Canvas& canvas, size_t i, const SDL_Rect& dst) const {
  const Sprite* s = cells[i];
  const uint8_t f = flips.size() == cells.size() ? flips[i] : 0;
  if (f == 0) {
    canvas.DrawSprite(*s, dst, 0, dst.w / 2, dst.h / 2, false, false, tint);
  } else {
    static const Turn turns[8] = {TurnOf(0), TurnOf(1), TurnOf(2), TurnOf(3),
                                  TurnOf(4), TurnOf(5), TurnOf(6), TurnOf(7)};
    const Turn& turn = turns[f & 7];
    canvas.DrawSprite(*s, dst, 90.0 * turn.quarters, dst.w / 2, dst.h / 2, turn.mirror, false, tint);
  }
}

// Paints the chunk's cells into a new picture, measured from the chunk's own top-left corner. The
// tint is painted in, which is why it is recorded with the cell size.
TileLayerRenderer::Chunk& TileLayerRenderer::MakeChunk(Canvas& canvas, Chunk& c, int cellW, int cellH) {
  c.cellW = cellW;
  c.cellH = cellH;
  c.tint = tint;
  c.picture.reset();
  const int x0 = c.x * kChunkCells, y0 = c.y * kChunkCells;
  const int x1 = std::min(width, x0 + kChunkCells), y1 = std::min(height, y0 + kChunkCells);
  bool any = false;
  for (int y = y0; y < y1 && !any; ++y)
    for (int x = x0; x < x1 && !any; ++x) any = cells[static_cast<size_t>(y) * static_cast<size_t>(width) + x];
  c.usable = true;
  // An empty chunk stays usable with no picture, which tells DrawChunks to skip it.
  if (!any) return c;
  auto picture = std::make_shared<ArtRaster>(kChunkCells * cellW / Canvas::kArtPixel,
                                             kChunkCells * cellH / Canvas::kArtPixel);
  if (!canvas.BeginPiece(*picture)) {
    c.usable = false;
    return c;
  }
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
      if (cells[i]) DrawCell(canvas, i, {(x - x0) * cellW, (y - y0) * cellH, cellW, cellH});
    }
  // The picture is kept only if the piece finished; otherwise the chunk stays marked unusable and
  // its cells are drawn singly.
  c.usable = canvas.EndPiece();
  if (c.usable) c.picture = std::move(picture);
  return c;
}

bool TileLayerRenderer::DrawChunks(Canvas& canvas, const Camera::View& view) {
  // Where each cell edge in view lands, as drawing cell by cell rounds it.
  const float top = originY_ + static_cast<float>(height) * cell_;
  columnX_.clear();
  rowY_.clear();
  for (int x = x0_; x <= x1_ + 1; ++x)
    columnX_.push_back(static_cast<int>(std::lround(view.ToScreen(originX_ + static_cast<float>(x) * cell_, 0).x)));
  for (int y = y0_; y <= y1_ + 1; ++y)
    rowY_.push_back(static_cast<int>(std::lround(view.ToScreen(0, top - static_cast<float>(y) * cell_).y)));
  // A chunk stands in for its cells only where they sit evenly on the art grid.
  const int cellW = columnX_[1] - columnX_[0], cellH = rowY_[1] - rowY_[0];
  if (cellW <= 0 || cellH <= 0 || cellW % Canvas::kArtPixel != 0 || cellH % Canvas::kArtPixel != 0) return false;
  // Edges 0, 11, 21 fail here: the first cell is 11 wide, so the third edge would have to be 22.
  for (size_t i = 0; i < columnX_.size(); ++i)
    if (columnX_[i] != columnX_[0] + static_cast<int>(i) * cellW) return false;
  for (size_t i = 0; i < rowY_.size(); ++i)
    if (rowY_[i] != rowY_[0] + static_cast<int>(i) * cellH) return false;
  ++frame_;
  const int artW = cellW / Canvas::kArtPixel, artH = cellH / Canvas::kArtPixel;
  for (int cy = y0_ / kChunkCells; cy <= y1_ / kChunkCells; ++cy)
    for (int cx = x0_ / kChunkCells; cx <= x1_ / kChunkCells; ++cx) {
      const int xa = std::max(x0_, cx * kChunkCells), xb = std::min(x1_, cx * kChunkCells + kChunkCells - 1);
      const int ya = std::max(y0_, cy * kChunkCells), yb = std::min(y1_, cy * kChunkCells + kChunkCells - 1);
      Chunk& chunk = ChunkAt(canvas, cx, cy, cellW, cellH);
      chunk.used = frame_;
      if (!chunk.usable) {
        DrawCells(canvas, view, xa, xb, ya, yb);
        continue;
      }
      if (!chunk.picture) continue;  // nothing in it
      // Where the whole chunk's corner falls, even if out of view: with x0_ = 10, chunk 1 starts
      // at column 8, two cells left of columnX_[0], and `from` skips those two cells.
      const int cornerX = columnX_[0] + (cx * kChunkCells - x0_) * cellW;
      const int cornerY = rowY_[0] + (cy * kChunkCells - y0_) * cellH;
      const SDL_Rect from{(xa - cx * kChunkCells) * artW, (ya - cy * kChunkCells) * artH, (xb - xa + 1) * artW,
                          (yb - ya + 1) * artH};
      if (canvas.DrawPiece(*chunk.picture, from, cornerX, cornerY)) ++chunksDrawn_;
      else DrawCells(canvas, view, xa, xb, ya, yb);
    }
  // Chunks long out of view go once there are more than a few.
  if (chunks_.size() > kMostChunks) {
    std::sort(chunks_.begin(), chunks_.end(), [](const Chunk& a, const Chunk& b) { return a.used > b.used; });
    // Chunks drawn this frame are kept even past the limit: with 25 held and 20 just drawn, 20
    // stay. Sorting moves chunks, so this waits until the loop has finished with its references.
    size_t keep = kMostChunks;
    while (keep < chunks_.size() && chunks_[keep].used == frame_) ++keep;
    chunks_.resize(keep);
  }
  return true;
}

// Finds the chunk or makes it, repainting in place if its size or tint is out of date. The
// reference holds only until the next call, since adding a chunk can move the others.
TileLayerRenderer::Chunk& TileLayerRenderer::ChunkAt(Canvas& canvas, int cx, int cy, int cellW, int cellH) {
  for (Chunk& c : chunks_)
    if (c.x == cx && c.y == cy) {
      if (c.cellW == cellW && c.cellH == cellH && c.tint == tint) return c;
      c = Chunk{};
      c.x = cx, c.y = cy;
      return MakeChunk(canvas, c, cellW, cellH);
    }
  chunks_.emplace_back();
  Chunk& c = chunks_.back();
  c.x = cx, c.y = cy;
  return MakeChunk(canvas, c, cellW, cellH);
}
