#pragma once
#include <cstdint>

class GameObject;
class Transform;
class World;

// The level's moving and launching scenery, its far backdrop and its markers, as the level scenes
// place them: under the level root at unit scale, in its layout units (a tile is 64 of them).
//
//   PathPlatform         MovePlatformOneWay: a three-tile platform on a route of offsets (world units)
//   EndlessLift          a rig at the middle of a lift shaft: PlatformMoveItem cycling 450 units either
//                        side of it, between two "ResetMovePlatform" markers just past both starts
//   Spring               SpringBoxJump: one tile, standing on its bottom edge
//   CloudGroup           the level's groupcloud: four drifting clouds 320 to 520 units above it
//   Backdrop             BackgroundSetting with three far-hills panels (BackgroundEvent), from its origin
//   SleepingEnemyMarker  CheckShowEnemy: set Enemy to a switched-off enemy; it moves onto it
//   DemoMarker           CheckDemo: a hint sign that hides when a "CheckEndBox" area reaches it
//
// Platforms and lifts are one-way floors (held from above: the hero jumps up through them, is never
// crushed from below, and down drops through); the spring is solid on the level's layer.
class MechanismPrefabs {
 public:
  static constexpr const char* kPathPlatform = "PathPlatform";
  static constexpr const char* kEndlessLift = "EndlessLift";
  static constexpr const char* kSpring = "Spring";
  static constexpr const char* kCloudGroup = "CloudGroup";
  static constexpr const char* kBackdrop = "Backdrop";
  static constexpr const char* kSleepingEnemyMarker = "SleepingEnemyMarker";
  static constexpr const char* kDemoMarker = "DemoMarker";

  static constexpr const char* kTestScene = "MechanismTest";
  static constexpr int kTestSceneIndex = 160;

  static constexpr float kTile = 64;  // layout units
  // Trigger areas that only the level's travelling areas and lifts need to meet.
  static constexpr int kLayerAreas = 14;
  // A platform's or lift's standing box: three tiles wide, its top at the object's origin.
  static constexpr float kPlatformWidth = 3 * kTile, kPlatformHeight = kTile / 2;
  // Lifts and springs as the prefabs tune them (a new component's defaults are the game's old ones).
  static constexpr float kLiftSpeed = 0.45f;  // world units a second: about 2.8 tiles
  static constexpr float kSpringImpulse = 9.0f;
  static constexpr float kCloudBand = 320;  // the clouds' parent above the group's origin

  // The family's rows of the table of kinds and its other prefabs; loads their art, and lets the
  // level controller lay out the backdrop. Called at start-up by LevelKinds::Register.
  static void Register();
  // "MechanismTest": the hero among path platforms, endless lifts, springs under a one-way floor,
  // clouds, the backdrop panels, a sleeping enemy and a demo sign.
  static void RegisterTestScene();
  static bool BuildTestScene(World& world);
};
