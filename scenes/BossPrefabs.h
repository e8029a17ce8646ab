#pragma once
#include "engine/Vec.h"

class GameObject;
class Transform;
class World;

// The castle boss and its fire hazards as the level scenes place them: under the level root at unit
// scale, in its layout units (a tile is 64 of them).
//
//   Gorvak         a group standing on its origin (the middle of the boss's feet): the boss two
//                  tiles tall, with its four fire objects beside it (they fly in the group's space)
//   GorvakSuper    the same with the axe template; the boss clones its six axes into the group
//   FireLauncher   a group: the stone head (ControlGorvak) on its origin and its four fire objects
//   BossFire       one fire object: tag "ChainFire", so the hero's own rules make it hurt
//   BossWeapon     the axe: tag "Weapon", a spinning circle trigger under gravity
//   SmallFire      the fireball that leaps out of a death zone
//   CheckLeft, CheckRight  the boss's turn markers: a trigger one tile wide and three tall, on an
//                  object of that name (a child, so a map's object name does not rename it)
class BossPrefabs {
 public:
  static constexpr const char* kBoss = "Gorvak";
  static constexpr const char* kSuperBoss = "GorvakSuper";
  static constexpr const char* kLauncher = "FireLauncher";
  static constexpr const char* kFire = "BossFire";
  static constexpr const char* kWeapon = "BossWeapon";
  static constexpr const char* kSmallFire = "SmallFire";
  static constexpr const char* kCheckLeft = "CheckLeft";
  static constexpr const char* kCheckRight = "CheckRight";

  static constexpr const char* kTestScene = "BossTest";
  static constexpr int kTestSceneIndex = 170;

  static constexpr float kTile = 64;  // layout units
  static constexpr int kLayer = 12;   // the enemies' layer: seen by the hero's rays, not by other enemies'

  // The boss's body: its walk is one push of 1.5 units a second that the drag spends in about a
  // second (some three tiles), and the drag keeps its jumps two or three tiles high.
  static constexpr float kBossMass = 4.0f;
  static constexpr float kBossDrag = 3.0f;
  static constexpr Vector2 kBossBox{96, 116};  // local units, over the art's body
  static constexpr Vector2 kBossBoxOffset{0, -6};
  // The super boss throws from its raised hand: the point is taken from its position.
  static constexpr Vector2 kWeaponOffset{40, -36};
  static constexpr Vector3 kWeaponVelocity{-1.6f, 2.2f, 0};
  static constexpr float kWeaponGravity = 0.5f;
  static constexpr float kWeaponSpin = 0.4f;  // seconds a turn

  // The family's rows of the table of kinds and its other prefabs, and loads their art and
  // animation sets. Called at start-up by LevelKinds::Register.
  static void Register();

  // "BossTest": the hero with fire power, a lava pit with a leaping fireball, the boss between its
  // turn markers and a fire launcher in the far wall.
  static void RegisterTestScene();
  static bool BuildTestScene(World& world);
};
