#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Drawable.h"

struct Sprite;

// Draws one tile layer of a level: a grid of sprites, only the cells in view, each on whole layout
// pixels so neighbouring tiles never leave a seam. The object sits at the grid's bottom-left corner;
// a cell is `cellUnits` local units square (its world size follows the object's scale).
class TileLayerRenderer : public Drawable {
 public:
  int width = 0, height = 0;         // in cells; row 0 is the top row, as maps list them
  float cellUnits = 64;              // local units per cell
  std::vector<const Sprite*> cells;  // width x height; null where empty
  // Per cell (optional), as maps write them: bit 0 mirrored across, bit 1 upside down, bit 2 mirrored
  // about the diagonal; together they give the quarter turns.
  std::vector<uint8_t> flips;
  Color tint;

  bool Prepare(const Camera::View& view) override;
  void Draw(Canvas& canvas, const Camera::View& view) override;

 private:
  int x0_ = 0, x1_ = 0, y0_ = 0, y1_ = 0;  // the cells in view, rows counted from the top
  float originX_ = 0, originY_ = 0, cell_ = 0;
};
