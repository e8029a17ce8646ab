/*
 * Keeps tile kinds in one array, top row first, for test levels; writes outside the grid are
 * dropped and reads there give 0.
 */
#include "scenes/TileSketch.h"

TileSketch::TileSketch(int width, int above, int below, float tileSize)
    : width_(width),
      above_(above),
      below_(below),
      tileSize_(tileSize),
      cells_(static_cast<size_t>(width * (above + below)), 0) {}

void TileSketch::Fill(int x0, int x1, int y0, int y1, uint8_t kind) {
  for (int x = x0; x <= x1; ++x)
    for (int y = y0; y <= y1; ++y)
      if (Inside(x, y)) cells_[Index(x, y)] = kind;
}

uint8_t TileSketch::At(int x, int y) const { return Inside(x, y) ? cells_[Index(x, y)] : 0; }

LevelGeometry::Grid TileSketch::Grid() const {
  LevelGeometry::Grid g;
  g.width = width_;
  g.height = above_ + below_;
  g.cells = cells_;
  // The origin is the grid's top-left corner: 12 rows above at tile size 64 give y = 768.
  g.origin = {0, above_ * tileSize_};
  g.tileSize = tileSize_;
  return g;
}
