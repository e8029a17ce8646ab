#pragma once
#include "engine/Vec.h"

class GameObject;
class Transform;
class World;

// The water levels' enemies and the biting plant, as the level scenes place them: under the level
// root at unit scale, in its layout units (a tile is 64 of them).
//
//   Cheep          a fish swimming at a constant speed (kinematic)
//   CheepFly       a leaping fish waiting at its start (kinematic until it leaps)
//   Blooper        a squid rising in pushes and sinking slowly between them
//   BlooperIdle    a squid that stays where it is
//   FlowerZombie   a biting plant in its pipe: the origin is the middle of the pipe's mouth; the
//                  rig carries the pipe's guard area, the plant waits below the mouth
//   CheepFlyReset  the marker that puts leaping fish back at their starts (one tile; a map sizes it)
//   StartFly       the area that makes leaping fish leap, carried sideways with the view
//   TopWater       the water's surface, where a squid stops pushing for a while
class WaterPrefabs {
 public:
  static constexpr const char* kCheep = "Cheep";
  static constexpr const char* kCheepFly = "CheepFly";
  static constexpr const char* kBlooper = "Blooper";
  static constexpr const char* kBlooperIdle = "BlooperIdle";
  static constexpr const char* kFlowerZombie = "FlowerZombie";
  static constexpr const char* kCheepFlyReset = "CheepFlyReset";
  static constexpr const char* kStartFly = "StartFly";
  static constexpr const char* kTopWater = "TopWater";

  static constexpr const char* kTestScene = "WaterTest";
  static constexpr int kTestSceneIndex = 173;

  static constexpr float kTile = 64;  // layout units
  // The squid sinks slowly between pushes: with this gravity and drag a push lifts it about a tile
  // and it gains a little under a tile each push, then sinks two or three tiles while it waits at
  // the surface.
  static constexpr float kSquidGravityScale = 0.012f;
  static constexpr float kSquidDrag = 1.0f;
  static constexpr float kPlantHeight = 96;  // layout units: the plant rises this far out of its pipe
  // The guard's area around the pipe's mouth: a tile beyond either side of a two-tile pipe, from
  // three tiles below the mouth to two above.
  static constexpr Vector2 kGuardSize{4 * kTile, 5 * kTile};
  static constexpr Vector2 kGuardOffset{0, -0.5f * kTile};

  // The family's rows of the table of kinds and its other prefabs, and loads their art and
  // animation sets. Called at start-up by LevelKinds::Register.
  static void Register();

  // "WaterTest": a dry stretch with a biting plant's pipe and a water pipe down into a stretch of
  // water with swimming and leaping fish and both squids.
  static void RegisterTestScene();
  static bool BuildTestScene(World& world);
};
