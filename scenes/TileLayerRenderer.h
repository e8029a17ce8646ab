#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/ArtRaster.h"
#include "engine/render/Color.h"
#include "engine/render/Drawable.h"

struct Sprite;

// Draws one tile layer of a level: a grid of sprites, only the cells in view, each on whole layout
// pixels so neighbouring tiles never leave a seam. The object sits at the grid's bottom-left corner;
// a cell is `cellUnits` local units square (its world size follows the object's scale). In the camera
// pass at art resolution the layer is drawn from pictures of square chunks of cells, each made once and
// kept while in use, instead of cell by cell; a chunk is made again when one of its cells is set.
class TileLayerRenderer : public Drawable {
 public:
  int width = 0, height = 0;         // in cells; row 0 is the top row, as maps list them
  float cellUnits = 64;              // local units per cell
  std::vector<const Sprite*> cells;  // width x height; null where empty
  // Per cell (optional), as maps write them: bit 0 mirrored across, bit 1 upside down, bit 2 mirrored
  // about the diagonal; together they give the quarter turns.
  std::vector<uint8_t> flips;
  Color tint;
  bool cached = true;  // off: cell by cell every frame

  // Changes one cell after the layer has been drawn (cells and flips are read as they stand until then).
  void SetCell(int x, int y, const Sprite* sprite, uint8_t flip = 0);
  // How many chunks the last frame drew from their pictures.
  int chunksDrawn() const { return chunksDrawn_; }

  bool Prepare(const Camera::View& view) override;
  void Draw(Canvas& canvas, const Camera::View& view) override;

 private:
  static constexpr int kChunkCells = 8;
  // Kept chunks beyond those drawn in the last frame go, the longest unused first.
  static constexpr size_t kMostChunks = 16;
  struct Chunk {
    int x = 0, y = 0;          // in chunks
    int cellW = 0, cellH = 0;  // layout pixels per cell it was made at
    Color tint;
    bool usable = false;  // else drawn cell by cell
    uint64_t used = 0;
    std::shared_ptr<const ArtRaster> picture;  // none when the chunk is empty; shared by a clone
  };

  void DrawCells(Canvas& canvas, const Camera::View& view, int x0, int x1, int y0, int y1) const;
  // False, having drawn nothing, when the cells in this view do not sit evenly on the art grid.
  bool DrawChunks(Canvas& canvas, const Camera::View& view);
  Chunk& ChunkAt(Canvas& canvas, int cx, int cy, int cellW, int cellH);
  Chunk& MakeChunk(Canvas& canvas, Chunk& c, int cellW, int cellH);
  void DrawCell(Canvas& canvas, size_t i, const SDL_Rect& dst) const;

  int x0_ = 0, x1_ = 0, y0_ = 0, y1_ = 0;  // the cells in view, rows counted from the top
  float originX_ = 0, originY_ = 0, cell_ = 0;
  std::vector<Chunk> chunks_;
  uint64_t frame_ = 0;
  int chunksDrawn_ = 0;
  std::vector<int> columnX_, rowY_;  // layout edges of the cells in view
};
