#pragma once
#include <cstdint>
#include <string>

class EventPlayer;
class GameObject;
class KitRectCollider;
class ParticleEmitter;
class SmartPlatformController;
class Transform;
class World;

// The level hero as the level scenes place him: a rig at the level's origin holding the hero
// ("Player": body, trigger box, kit collider, sprite, animator, controller, life), his fireball pools
// and his score labels, plus the effect templates he copies. A scene sets the fields that depend on
// the level afterwards, while its build is still open (the hero's Awake reads them when it ends):
// _camera, IsMapWater, layerWater and TopWater; LevelSkeleton binds the on-screen controls.
class HeroPrefab {
 public:
  static constexpr const char* kPrefab = "Hero";
  static constexpr const char* kShrinkEffect = "HeroShrinkEffect";
  static constexpr const char* kStarEffect = "HeroStarEffect";
  static constexpr const char* kCompleteEffect = "LevelCompleteEffect";

  // Layers the hero relies on. Level solids (tiles, blocks) sit on the default layer 0.
  static constexpr int kLayerWater = 4;    // swimming areas (triggers)
  static constexpr int kLayerHero = 8;     // the hero's own boxes
  static constexpr int kLayerBullet = 9;   // fireballs: keep them out of other kit colliders' masks
  static constexpr int kLayerOneWay = 10;  // floors that hold only from above
  static constexpr int kLayerLadder = 11;  // ladders (triggers)
  static constexpr uint32_t Bit(int layer) { return 1u << layer; }
  // What the hero's kit collider stands on and bumps into (its triggers are reported too).
  static constexpr uint32_t kHeroSolids = 0xFFFFu & ~((1u << kLayerHero) | (1u << kLayerBullet) | (1u << kLayerOneWay) |
                                                      (1u << kLayerLadder));

  static constexpr int kFireballsPerSide = 9;
  static constexpr int kScoreLabels = 8;

  struct Parts {
    GameObject* rig = nullptr;
    GameObject* hero = nullptr;
    SmartPlatformController* control = nullptr;
    EventPlayer* life = nullptr;
  };

  // Registers the prefabs above and loads the art and animation sets they use.
  static void Register();
  // Builds a rig under parent (null: the scene's root).
  static Parts Build(World& world, Transform* parent = nullptr);
  // The parts of a rig built by Build or by the "Hero" prefab.
  static Parts Find(GameObject* rig);

  // Pieces of the hero's own object, for the practice runner too, who is built as he is.
  // His trigger box and the kit collider that walks him, his feet on his origin; the caller sets
  // the kit's checks.
  static KitRectCollider* AddBoxes(GameObject* hero);
  // His picture, animator and a sound source of that name.
  static void AddLooks(GameObject* hero, const char* soundName);
  // The dust at his heels while he runs, switched off.
  static ParticleEmitter* AddRunDust(World& world, Transform* hero);
  // A thin trigger child just above his box.
  static GameObject* HeadSensor(World& world, Transform* hero, const std::string& name, const std::string& tag,
                                float width, bool active);
};
