#pragma once
#include <cstdint>
#include <vector>

#include "engine/kit/LevelGeometry.h"

// A test level's tiles drawn by hand: x to the right from the left end, y up from the ground line,
// `above` rows over it and `below` rows of ground under it. Cells outside are empty.
class TileSketch {
 public:
  TileSketch(int width, int above, int below, float tileSize);
  void Fill(int x0, int x1, int y0, int y1, uint8_t kind);  // inclusive ranges
  uint8_t At(int x, int y) const;
  LevelGeometry::Grid Grid() const;
  int width() const { return width_; }
  int above() const { return above_; }
  int below() const { return below_; }

 private:
  bool Inside(int x, int y) const { return x >= 0 && x < width_ && y >= -below_ && y < above_; }
  size_t Index(int x, int y) const { return static_cast<size_t>((above_ - 1 - y) * width_ + x); }
  int width_, above_, below_;
  float tileSize_;
  std::vector<uint8_t> cells_;
};
