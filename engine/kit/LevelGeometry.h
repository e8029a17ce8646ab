#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Vec.h"

class GameObject;
class Transform;
class World;

// Turns a level's tile grid into static box colliders, merged into as few rectangles as it can
// find, under parent objects tagged "Tile_Ground" (ground) and "Tile_Box" (walls and blocks).
// Each box carries its parent's tag and layer, so a hit finds the tag on the box or its parent.
class LevelGeometry {
 public:
  static constexpr float kTile = 0.16f;
  enum Cell : uint8_t { kEmpty = 0, kGround = 1, kBox = 2 };

  struct Grid {
    int width = 0, height = 0;
    std::vector<uint8_t> cells;  // row by row, row 0 at the top as a map lists them
    Vector2 origin;              // top-left corner of cell (0, 0), in the parent's space
    float tileSize = kTile;      // in the parent's units
    uint8_t at(int x, int y) const;
    bool valid() const;
  };
  struct Rect {
    int x = 0, y = 0, w = 0, h = 0;  // in cells, y counted downwards like the rows
    bool operator==(const Rect&) const = default;
  };
  struct Built {
    GameObject* ground = nullptr;
    GameObject* boxes = nullptr;
    int colliders = 0;
  };

  // Rectangles that cover exactly the cells of that kind, none overlapping.
  static std::vector<Rect> Merge(const Grid& grid, uint8_t kind);
  // One parent with that tag and a child box per rectangle; null when the grid is damaged.
  static GameObject* BuildGroup(World& world, const Grid& grid, uint8_t kind, const std::string& tag,
                                Transform* parent = nullptr, int layer = 0);
  static Built Build(World& world, const Grid& grid, Transform* parent = nullptr, int groundLayer = 0,
                     int boxLayer = 0);
};
