#pragma once

class GameObject;
class Transform;
class World;

// The rocket launchers as the level scenes place them: under the level root at unit scale, in its
// layout units (a tile is 64 of them).
//
//   Cannon   a launcher a tile and a half tall standing on its box's bottom edge, solid to stand on
//            ("Tile_Box"), its muzzle on its left; it holds a switched-off rocket template and makes
//            its pool of six rockets from it before its first frame
//   Rocket   a kinematic body with a contact area on the enemies' layer; it looks and flies left
class RocketPrefabs {
 public:
  static constexpr const char* kCannon = "Cannon";
  static constexpr const char* kRocket = "Rocket";

  static constexpr float kTile = 64;  // layout units
  static constexpr float kHeight = 1.5f * kTile;
  // The muzzle from the cannon's foot: a little out of its left face, at the barrel's middle.
  static constexpr float kMuzzleX = -40, kMuzzleY = kTile;

  // The family's rows of the table of kinds and its other prefabs, and loads their art and
  // animation sets. Called at start-up by LevelKinds::Register.
  static void Register();
};
