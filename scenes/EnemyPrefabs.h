#pragma once
#include <cstdint>
#include <vector>

#include "engine/GameObject.h"
#include "engine/SceneRegistry.h"
#include "engine/Vec.h"
#include "scenes/PrefabBinder.h"

class Enemy;
class Transform;
class World;

// The enemies as the level scenes place them: under the level root, at unit scale, in its layout
// units (a tile is 64 of them). Each enemy is one object: a dynamic body tuned for its walking pace,
// its contact area (a trigger box), the kit's rectangle collider that walks it against the level,
// its picture, animator, a sound source and its component. They start dormant, as the levels want.
class EnemyPrefabs {
 public:
  static constexpr const char* kTrundless = "Trundless";
  static constexpr const char* kTrundlesUnDrop = "TrundlesUnDrop";
  static constexpr const char* kSpiny = "Spiny";
  static constexpr const char* kTortans = "Tortans";
  static constexpr const char* kBeetle = "Beetle";
  static constexpr const char* kTortansAir = "TortansAir";
  static constexpr const char* kTortansJump = "TortansJump";
  static constexpr const char* kTortansUnDroop = "TortansUnDroop";

  static constexpr const char* kTestScene = "EnemyTest";
  static constexpr int kTestSceneIndex = 150;

  // Enemies' contact areas sit on a layer of their own: the hero's rays see them, other enemies'
  // rays do not, and the fireballs' layer stays out of the enemies' kit masks.
  static constexpr int kLayer = 12;
  static constexpr float kTile = 64;  // layout units

  // Body tuning: the walking impulse of E9 reaches WalkSpeed / (mass x step x drag) units a second.
  static constexpr float kMass = 2.0f;
  static constexpr float kDrag = 8.0f;
  static constexpr Vector2 kBox{52, 60};       // local units: a little under a tile
  static constexpr Vector2 kBoxOffset{0, -2};  // its bottom on the art's feet
  static constexpr float kSkin = 8;
  // The hopping form floats between hops until its first stomp sets full gravity and drag 8.
  static constexpr float kHopGravityScale = 0.12f;
  static constexpr float kHopDrag = 1.0f;

  // How a body is sized and weighed; the walkers all use these defaults.
  struct BodyShape {
    Vector2 box = kBox;
    Vector2 offset = kBoxOffset;
    float mass = kMass;
    float drag = kDrag;
    float skin = kSkin;
  };
  // Body, contact area, kit rectangle, picture, animator and sound of a walking enemy; the caller adds its component.
  static GameObject* Body(World& world, Transform* parent, const char* name, const char* tag, const char* look,
                          const char* firstSprite, const BodyShape& shape);

  // The builder of a walking enemy: its body (Body, with the default shape) and its component,
  // which gets the walkers' death sound.
  template <class Kind>
  static SceneRegistry::PrefabBuilder Walker(const char* name, const char* tag, const char* look,
                                             const char* firstSprite) {
    return [=](World& w, Transform* parent) {
      GameObject* g = Body(w, parent, name, tag, look, firstSprite, {});
      GiveDeathSound(*g->AddComponent<Kind>());
      return g;
    };
  }
  static void GiveDeathSound(Enemy& enemy);

  // The fields a map may set on every walker and shell enemy, and on every shell enemy.
  static std::vector<PrefabBinder::Field> Fields();
  static std::vector<PrefabBinder::Field> ShellFields();

  // The family's rows of the table of kinds, with their builders; loads their art and animation
  // sets, and lets the level controller wake the walkers it holds still during the intro. Called
  // at start-up by LevelKinds::Register.
  static void Register();
  // Builds a prefab under the level root at a layout position; facing +1 walks left, -1 right.
  static GameObject* Spawn(World& world, const char* prefab, Transform* root, Vector2 layout, int facing = 1);

  // "EnemyTest": the hero and one of each enemy on a small level, to meet, stomp, kick and shoot.
  static void RegisterTestScene();
  static bool BuildTestScene(World& world);
};
