#pragma once
#include <string>

#include "engine/Vec.h"
#include "engine/World.h"
#include "engine/render/Color.h"
#include "scenes/HeroPrefab.h"
#include "scenes/LevelPen.h"
#include "scenes/TileSketch.h"

class ControlManager;
class GameObject;
class Transform;

// The frame the small test scenes share: the camera with the layout scale its children use, the
// "Level" root in layout units (a tile is 64 of them), the level's tiles from a sketch with a
// picture per cell, the hero with the camera following him, the areas that travel with the view,
// and the level controller. A scene calls the steps in its own order and adds what is its own
// between them. The whole build stays open while the stage lives.
class TestStage {
 public:
  static constexpr float kTile = LevelPen::kTile;  // layout units
  static constexpr float kLayoutToWorld = 1.0f / 400.0f;
  static constexpr float kWorldTile = kTile * kLayoutToWorld;

  struct Options {
    Color background{108, 172, 248, 255};
    float viewX = 1.6f;       // where the view opens, in world units
    float topMargin = 0.75f;  // how far under the top row the view stops, in tiles
    // The areas that follow the view (FollowArea, AddViewEdges).
    int followLayer = 0;
    bool followFreezeRotation = false;
  };

  // Opens the build and makes the camera and the level root; `above` rows over the ground line,
  // `below` rows under it.
  TestStage(World& world, int width, int above, int below, const Options& options);

  World& world() const { return world_; }
  TileSketch& map() { return map_; }
  GameObject* camera() const { return camera_; }
  Transform* root() const { return root_; }
  // Draws the scene's own pieces under the level root.
  const LevelPen& pen() const { return pen_; }

  // Builds the level's solids from the sketch, then a picture on each cell that `picture` names
  // one for (LevelPen::TilePicture when empty).
  void BuildTiles(const LevelPen::Picker& picture = {}, Color tint = {});

  // A trigger area carried by the camera, its corner at (x, y) tiles from the view's centre; one with
  // a body meets sleeping things wherever the view takes it.
  GameObject* ViewArea(const std::string& tag, float x, float y, float w, float h, bool body) const;
  // A trigger area of its own that keeps to the view, `offset` world units from its centre.
  GameObject* FollowArea(const char* tag, Vector2 offset, Vector2 size) const;
  // The activation area a little larger than the view, and the clean-up strip behind its left edge.
  void AddViewEdges() const;

  // The hero two and a half tiles in, followed by the camera within the level's bounds.
  HeroPrefab::Parts AddHero();
  // The level controller over it all, with the camera and the music; null when it could not be made.
  ControlManager* Finish(const char* music);

 private:
  World& world_;
  World::BuildScope scope_;
  Options options_;
  TileSketch map_;
  GameObject* camera_;
  Transform* root_;
  LevelPen pen_;
  Transform* hero_ = nullptr;
};
