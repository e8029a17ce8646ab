#pragma once
#include "engine/Vec.h"

class GameObject;
class Transform;
class World;

// The throwing enemies as the level scenes place them: under the level root at unit scale, in its
// layout units (a tile is 64 of them).
//
//   Hammer        the hammer thrower, a tile and a half tall, its origin at its feet; it holds a
//                 switched-off mallet template and makes its pool of six before its first step
//   HammerWeapon  one thrown mallet (Weapon): tag "Weapon", a circle trigger, spinning as it flies
//   Nimbo         the cloud rider, floating (no gravity until it dies); it holds a switched-off spiny
//                 template. It needs _tranCamera, the view it joins (the map kind sets it)
//   NimboStop     a stop area ("DestroyNimbo"), a tile wide and twelve tall unless a map sizes it
//
// The riding area ("RunNimbo") is one per level, travelling with the view: AddRideArea.
class ThrowerPrefabs {
 public:
  static constexpr const char* kHammer = "Hammer";
  static constexpr const char* kHammerWeapon = "HammerWeapon";
  static constexpr const char* kNimbo = "Nimbo";
  static constexpr const char* kNimboStop = "NimboStop";

  static constexpr const char* kTestScene = "ThrowerTest";
  static constexpr int kTestSceneIndex = 171;

  static constexpr float kTile = 64;      // layout units
  static constexpr int kLayerAreas = 14;  // areas only travelling things need to meet
  // The thrower's body: its pacing impulse of 0.1 a step settles at about 0.2 units a second (four
  // tiles each way between actions), and a hop of 3 lifts it about half a tile.
  static constexpr float kHammerMass = 1.0f;
  static constexpr float kHammerDrag = 24.0f;
  static constexpr Vector2 kHammerBox{48, 88};
  // The mallet leaves from above its raised hand, thrown up and forward (to its left).
  static constexpr Vector2 kWeaponOffset{-20, -100};
  static constexpr Vector3 kThrow{-0.8f, 2.6f, 0};
  static constexpr float kSpinPeriod = 0.35f;
  // The riding area: most of the view's width, so the rider turns back well inside the picture.
  static constexpr Vector2 kRideArea{2.4f, 2.6f};  // world units

  // The family's rows of the table of kinds and its other prefabs, and loads their art and
  // animation sets. Called at start-up by LevelKinds::Register.
  static void Register();
  // The level's riding area, made once and kept at the view's centre.
  static GameObject* AddRideArea(World& world, GameObject* camera);

  // "ThrowerTest": the hero, a hammer thrower, a cloud rider over a stretch ending at its stop area,
  // and two cannons.
  static void RegisterTestScene();
  static bool BuildTestScene(World& world);
};
