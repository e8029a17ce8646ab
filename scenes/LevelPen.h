#pragma once
#include <functional>
#include <string>

#include "engine/Vec.h"
#include "engine/render/Color.h"

class GameObject;
class SpriteRenderer;
class TileSketch;
class Transform;
class World;

// Draws what a level made by hand holds under its root, in layout units (a tile is 64 of them):
// its tiles' pictures, pictures, colour swatches, trigger areas, pickups, pipes, rooms and the castle,
// placed by tiles.
class LevelPen {
 public:
  static constexpr float kTile = 64;  // layout units

  LevelPen(World& world, Transform* root) : world_(world), root_(root) {}
  // A scene of scenery only (behind the menus and frames): a camera at the origin and a root named
  // `name` in layout units, which the pen draws under.
  static LevelPen Scenery(World& world, const char* name);

  Transform* root() const { return root_; }

  // A tile's centre.
  static Vector2 Cell(float x, float y) { return {(x + 0.5f) * kTile, (y + 0.5f) * kTile}; }

  // The picture a cell of the sketch gets by default: the ground's top or fill by what is above it,
  // a hard block for a box, none for the rest.
  static const char* TilePicture(const TileSketch& map, int x, int y);
  // A picture on each cell of the sketch that `picture` names one for (TilePicture when empty).
  using Picker = std::function<const char*(int x, int y)>;
  void DrawTiles(const TileSketch& map, const Picker& picture = {}, Color tint = {}) const;

  // A picture at a layout position, under the root unless a parent is given.
  SpriteRenderer* Piece(const char* sprite, Vector2 at, int order = 0, Transform* parent = nullptr) const;
  // The ground's top, its upper edge's centre row at `top`, and one row of fill under it, across the view.
  void GroundAcross(float top) const;
  // A plain rectangle of colour, its corner at (x, y) tiles, w x h tiles.
  SpriteRenderer* Swatch(float x, float y, float w, float h, Color c, int order, Transform* parent = nullptr) const;
  // A trigger area with a tag, its corner at (x, y) tiles, w x h tiles.
  GameObject* Area(const std::string& tag, float x, float y, float w, float h, int layer = 0) const {
    return AreaUnder(root_, tag, x, y, w, h, layer, false);
  }
  // The same under another parent, placed from its origin; one with a body meets sleeping things
  // wherever its parent takes it.
  GameObject* AreaUnder(Transform* parent, const std::string& tag, float x, float y, float w, float h, int layer,
                        bool body) const;
  // A pickup on a tile: its trigger, tagged for the hero, and its picture.
  void Pickup(const std::string& tag, float x, float y, const char* sprite, Color tint = {}) const;
  // A pipe standing on the ground, two tiles wide and h tall, drawn over its box tiles.
  void Pipe(TileSketch& map, int x, int h) const;
  // A pipe lying on a floor with its mouth to the left.
  void SidePipe(TileSketch& map, int x) const;
  // A room below the world's view from x0 to x1: floor, walls and a ceiling at row `top`, dark behind.
  void Room(TileSketch& map, int x0, int x1, int top, Color back) const;
  // The castle at the end of a run, five tiles wide from x, with the door the hero walks into.
  void Castle(int x) const;

 private:
  World& world_;
  Transform* root_;
};
