/*
 * Covers the cells of one kind in a tile grid with rectangles and creates a child object with a
 * box collider for each. Build runs BuildGroup for ground and then for boxes; BuildGroup gets its
 * rectangles from Merge, which runs Greedy in both scan directions and keeps the smaller result.
 * Cell coordinates stay whole numbers with y downwards until BuildGroup turns them into positions.
 */
#include "engine/kit/LevelGeometry.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider2D.h"

namespace {
// Greedy cover: each free cell of the kind starts a rectangle grown along the first axis as far
// as it goes, then along the second as far as the whole edge allows.
std::vector<LevelGeometry::Rect> Greedy(const LevelGeometry::Grid& g, uint8_t kind, bool rowsFirst) {
  std::vector<LevelGeometry::Rect> out;
  std::vector<uint8_t> used(g.cells.size(), 0);
  // The upper bounds matter even though at() copes with outside cells: they keep the index into
  // used in range and stop growth at the edge when kind is kEmpty. Callers only step right and
  // down, so no lower bound is needed.
  auto free = [&](int x, int y) {
    return x < g.width && y < g.height && g.at(x, y) == kind && !used[static_cast<size_t>(y * g.width + x)];
  };
  const int outer = rowsFirst ? g.height : g.width;
  const int inner = rowsFirst ? g.width : g.height;
  for (int o = 0; o < outer; ++o)
    for (int i = 0; i < inner; ++i) {
      int x = rowsFirst ? i : o, y = rowsFirst ? o : i;
      if (!free(x, y)) continue;
      int w = 1, h = 1;
      if (rowsFirst) {
        while (free(x + w, y)) ++w;
        for (bool ok = true; ok;) {
          for (int k = 0; k < w && ok; ++k) ok = free(x + k, y + h);
          if (ok) ++h;
        }
      } else {
        while (free(x, y + h)) ++h;
        for (bool ok = true; ok;) {
          for (int k = 0; k < h && ok; ++k) ok = free(x + w, y + k);
          if (ok) ++w;
        }
      }
      for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) used[static_cast<size_t>(yy * g.width + xx)] = 1;
      out.push_back({x, y, w, h});
    }
  return out;
}
}  // namespace

uint8_t LevelGeometry::Grid::at(int x, int y) const {
  // Outside counts as empty.
  if (x < 0 || y < 0 || x >= width || y >= height) return kEmpty;
  return cells[static_cast<size_t>(y * width + x)];
}

bool LevelGeometry::Grid::valid() const {
  return width > 0 && height > 0 && cells.size() == static_cast<size_t>(width) * static_cast<size_t>(height) &&
         tileSize > 0;
}

std::vector<LevelGeometry::Rect> LevelGeometry::Merge(const Grid& grid, uint8_t kind) {
  if (!grid.valid()) return {};
  // Direction can change the count: with rows 010 and 111, rows first gives a 1x2 column and two
  // single cells, columns first a 3x1 row and one cell. A tie keeps the rows.
  auto rows = Greedy(grid, kind, true);
  auto columns = Greedy(grid, kind, false);
  return columns.size() < rows.size() ? columns : rows;
}

GameObject* LevelGeometry::BuildGroup(World& world, const Grid& grid, uint8_t kind, const std::string& tag,
                                      Transform* parent, int layer) {
  if (!grid.valid()) {
    Log::Error("level geometry: grid of " + std::to_string(grid.width) + " x " + std::to_string(grid.height) + " has " +
               std::to_string(grid.cells.size()) + " cells; no colliders built");
    return nullptr;
  }
  World::BuildScope scope(world);
  GameObject* group = world.CreateObject(tag, parent);
  group->tag = tag;
  group->setLayer(layer);
  int n = 0;
  for (const Rect& r : Merge(grid, kind)) {
    GameObject* box = world.CreateObject(tag + "_" + std::to_string(n++), &group->transform());
    box->tag = tag;
    box->setLayer(layer);
    const float t = grid.tileSize;
    // Rows count downwards, so y is subtracted, and half the size gives the centre. With origin
    // (0, 0) and tile 0.16, a rectangle at (2, 1) of 3 x 2 cells is centred at (0.56, -0.32).
    box->transform().setLocalPosition({grid.origin.x + (static_cast<float>(r.x) + 0.5f * static_cast<float>(r.w)) * t,
                                       grid.origin.y - (static_cast<float>(r.y) + 0.5f * static_cast<float>(r.h)) * t,
                                       0});
    box->AddComponent<BoxCollider2D>()->setSize({static_cast<float>(r.w) * t, static_cast<float>(r.h) * t});
  }
  return group;
}

LevelGeometry::Built LevelGeometry::Build(World& world, const Grid& grid, Transform* parent, int groundLayer,
                                          int boxLayer) {
  Built b;
  b.ground = BuildGroup(world, grid, kGround, "Tile_Ground", parent, groundLayer);
  // The boxes would fail on the same grid and log the error twice.
  if (!b.ground) return b;
  b.boxes = BuildGroup(world, grid, kBox, "Tile_Box", parent, boxLayer);
  b.colliders = b.ground->transform().childCount() + (b.boxes ? b.boxes->transform().childCount() : 0);
  return b;
}
