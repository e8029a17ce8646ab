#include "scenes/BossPrefabs.h"

#include <string>
#include <vector>

#include "enemies/ControlGorvak.h"
#include "enemies/Gorvak.h"
#include "enemies/GorvakSuper.h"
#include "enemies/SmallFire.h"
#include "enemies/Weapon.h"
#include "engine/GameObject.h"
#include "engine/SceneRegistry.h"
#include "engine/World.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/audio/SoundBank.h"
#include "engine/kit/LevelGeometry.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/platform/DataRoot.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/EnemyPrefabs.h"
#include "scenes/HeroPrefab.h"
#include "scenes/PrefabBinder.h"
#include "scenes/TestStage.h"
#include "scenes/TileSketch.h"

namespace {
using P = BossPrefabs;
constexpr float kTile = P::kTile;

// Drawing order: the boss over the blocks, its fire and axes over the boss.
constexpr int kOrderBoss = 3;
constexpr int kOrderFire = 4;

void LoadAssets() {
  if (!SpriteLibrary::Find("boss_walk_0")) SpriteLibrary::LoadDirectory(DataPath("art"));
  if (!AnimationLibrary::Find("boss_gorvak")) AnimationLibrary::LoadDirectory(DataPath("anim"));
}

GameObject* Node(World& w, const std::string& name, Transform* parent, Vector3 at = {0, 0, 0}, int layer = 0) {
  GameObject* g = w.CreateObject(name, parent);
  g->setLayer(layer);
  g->transform().setLocalPosition(at);
  return g;
}

void Look(GameObject* g, const char* sprite, const char* animation, int order) {
  auto* r = g->AddComponent<SpriteRenderer>();
  r->sprite = SpriteLibrary::Find(sprite);
  r->sortingOrder = order;
  if (animation) g->AddComponent<Animator>(AnimationLibrary::Find(animation));
}

BoxCollider2D* Trigger(GameObject* g, Vector2 size, Vector2 offset = {0, 0}) {
  auto* b = g->AddComponent<BoxCollider2D>();
  b->setSize(size);
  b->setOffset(offset);
  b->setTrigger(true);
  return b;
}

// One fire object: it flies by a tween, so its body is kinematic. Its picture and its contact area
// reach leftwards from its origin and a little below it, out of the mouth it leaves.
GameObject* BuildFire(World& w, Transform* parent) {
  GameObject* g = Node(w, P::kFire, parent, {}, P::kLayer);
  g->tag = "ChainFire";
  auto* body = g->AddComponent<Body2D>();
  body->setKinematic(true);
  body->setFreezeRotation(true);
  Trigger(g, {80, 20}, {-48, -20});
  Look(g, "boss_flame_0", "boss_flame", kOrderFire);
  g->SetActive(false);
  return g;
}

std::vector<Ref<GameObject>> Fires(World& w, Transform* group) {
  std::vector<Ref<GameObject>> fires;
  for (int i = 0; i < ControlGorvak::kFires; ++i) {
    GameObject* f = w.Instantiate(P::kFire, group);
    if (f) fires.emplace_back(f);
  }
  return fires;
}

GameObject* BuildWeapon(World& w, Transform* parent) {
  GameObject* g = Node(w, P::kWeapon, parent, {}, P::kLayer);
  g->tag = "Weapon";
  auto* body = g->AddComponent<Body2D>();
  body->setGravityScale(P::kWeaponGravity);
  body->setFreezeRotation(true);  // it turns by its spin, not by physics
  auto* circle = g->AddComponent<CircleCollider2D>();
  circle->setTrigger(true);
  circle->setRadius(22);
  Look(g, "boss_axe", nullptr, kOrderFire);
  g->AddComponent<Weapon>()->spinPeriod = P::kWeaponSpin;
  return g;
}

// The boss's own object, built as the walking enemies are, with a larger box and a wider skin; its
// origin is two tiles' middle, one tile above its feet.
template <class Kind>
Kind* BossBody(World& w, GameObject* group, const char* firstSprite, const char* animation) {
  static_assert(P::kLayer == EnemyPrefabs::kLayer, "the boss walks as the enemies do");
  GameObject* g = EnemyPrefabs::Body(
      w, &group->transform(), "Boss", "Gorvak", animation, firstSprite,
      {.box = P::kBossBox, .offset = P::kBossBoxOffset, .mass = P::kBossMass, .drag = P::kBossDrag, .skin = 10});
  g->transform().setLocalPosition({0, kTile, 0});
  auto* boss = g->AddComponent<Kind>();
  boss->audiobossWalk = SoundBank::Get("boss_step");
  boss->audiobossGun = SoundBank::Get("boss_fire");
  boss->listBuilet = Fires(w, &group->transform());
  return boss;
}

GameObject* BuildBoss(World& w, Transform* parent) {
  GameObject* group = Node(w, P::kBoss, parent);
  BossBody<Gorvak>(w, group, "boss_walk_0", "boss_gorvak");
  return group;
}

GameObject* BuildSuperBoss(World& w, Transform* parent) {
  GameObject* group = Node(w, P::kSuperBoss, parent);
  auto* boss = BossBody<GorvakSuper>(w, group, "boss_walk_super_0", "boss_gorvak_super");
  GameObject* axe = w.Instantiate(P::kWeapon, &group->transform());
  if (axe) {
    axe->name = "WeaponTemplate";
    axe->SetActive(false);
  }
  boss->weapon = axe;
  boss->weaponOffset = P::kWeaponOffset;
  boss->addVelocityWeapon = P::kWeaponVelocity;
  return group;
}

GameObject* BuildLauncher(World& w, Transform* parent) {
  GameObject* group = Node(w, P::kLauncher, parent);
  GameObject* head = Node(w, "FireHead", &group->transform());
  Look(head, "fire_launcher_0", "boss_launcher", kOrderBoss);
  head->AddComponent<ControlGorvak>()->listBuilet = Fires(w, &group->transform());
  return group;
}

GameObject* BuildSmallFire(World& w, Transform* parent) {
  GameObject* g = Node(w, P::kSmallFire, parent, {}, P::kLayer);
  g->tag = "SmallFire";
  auto* body = g->AddComponent<Body2D>();
  body->setFreezeRotation(true);
  auto* circle = g->AddComponent<CircleCollider2D>();
  circle->setTrigger(true);
  circle->setRadius(16);
  Look(g, "small_fire_0", "boss_small_fire", kOrderFire);
  g->AddComponent<SmallFire>();
  return g;
}

// A turn marker is found by its name, which a map's object name must not change: the trigger is a
// child of the placed object.
GameObject* Marker(World& w, Transform* parent, const char* name) {
  GameObject* g = Node(w, std::string(name) + "Marker", parent);
  GameObject* area = Node(w, name, &g->transform());
  Trigger(area, {kTile, 3 * kTile}, {0, kTile});
  return g;
}
GameObject* BuildCheckLeft(World& w, Transform* p) { return Marker(w, p, P::kCheckLeft); }
GameObject* BuildCheckRight(World& w, Transform* p) { return Marker(w, p, P::kCheckRight); }
}  // namespace

// ---- Map kinds ----

void BossPrefabs::Register() {
  LoadAssets();
  SceneRegistry::RegisterPrefab(kFire, BuildFire);
  SceneRegistry::RegisterPrefab(kWeapon, BuildWeapon);
  using B = PrefabBinder;
  auto bossFields = [] {
    return std::vector<B::Field>{
        B::Member("statewalk", &Gorvak::statewalk),
        B::Enum("eState", &Gorvak::eState,
                {{"WalkUp", StateBoss::WalkUp}, {"Gun", StateBoss::Gun}, {"Jump", StateBoss::Jump}})};
  };
  // The bosses stand on their box's bottom edge; the markers, the launcher and the fireball sit on
  // their tile's centre.
  B::Add({.type = "Gorvak",
          .prefab = kBoss,
          .build = BuildBoss,
          .anchor = B::Anchor::Bottom,
          .fields = bossFields(),
          .stage = kTestScene});
  B::Add({.type = "GorvakSuper",
          .prefab = kSuperBoss,
          .build = BuildSuperBoss,
          .anchor = B::Anchor::Bottom,
          .fields = bossFields()});
  B::Add({.type = "ControlGorvak", .prefab = kLauncher, .build = BuildLauncher, .stage = kTestScene});
  B::Add({.type = "CheckLeft",
          .prefab = kCheckLeft,
          .build = BuildCheckLeft,
          .anchor = B::Anchor::Bottom,
          .stage = kTestScene});
  B::Add({.type = "CheckRight",
          .prefab = kCheckRight,
          .build = BuildCheckRight,
          .anchor = B::Anchor::Bottom,
          .stage = kTestScene});
  B::Field leap{"_JumpFire", "float", {}, [](GameObject& g) {
                  const SmallFire* fire = g.GetComponentInChildren<SmallFire>(true);
                  return fire ? nlohmann::json(fire->_JumpFire.y) : nlohmann::json();
                }};
  leap.set = [](GameObject* g, const nlohmann::json& v, std::string& why) {
    float up = 0;
    if (!B::Convert(v, up, why)) return false;
    if (!g) return true;
    SmallFire* fire = g->GetComponentInChildren<SmallFire>(true);
    if (!fire) {
      why = "the prefab has no component for it";
      return false;
    }
    fire->_JumpFire = {0, up, 0};
    return true;
  };
  B::Add({.type = "SmallFire", .prefab = kSmallFire, .build = BuildSmallFire, .fields = {leap}, .stage = kTestScene});
}

// ---- The test scene ----

namespace {
constexpr int kWidth = 44;  // tiles
constexpr int kAbove = 11;  // rows above the floor line
constexpr int kBelow = 2;   // floor rows
constexpr Color kCastleTint{190, 186, 196, 255};
}  // namespace

void BossPrefabs::RegisterTestScene() { SceneRegistry::RegisterScene(kTestScene, kTestSceneIndex, BuildTestScene); }

bool BossPrefabs::BuildTestScene(World& world) {
  TestStage::Options look;
  look.background = {14, 12, 16, 255};
  look.topMargin = 0;  // the view reaches the ceiling
  TestStage stage(world, kWidth, kAbove, kBelow, look);
  const LevelPen& pen = stage.pen();
  Transform* root = stage.root();
  const auto Cell = LevelPen::Cell;

  // A castle hall: a lava pit near the start, the boss's floor between its markers, and the far
  // wall with the fire launcher set in it.
  TileSketch& map = stage.map();
  constexpr int kPitFrom = 10, kPitTo = 12;
  map.Fill(0, kPitFrom - 1, -kBelow, -1, LevelGeometry::kGround);
  map.Fill(kPitTo + 1, kWidth - 1, -kBelow, -1, LevelGeometry::kGround);
  map.Fill(0, 0, 0, kAbove - 1, LevelGeometry::kBox);
  map.Fill(kWidth - 1, kWidth - 1, 0, kAbove - 1, LevelGeometry::kBox);
  map.Fill(0, kWidth - 1, kAbove - 1, kAbove - 1, LevelGeometry::kBox);  // the ceiling
  // Every solid cell is castle stone.
  stage.BuildTiles([&](int x, int y) { return map.At(x, y) != LevelGeometry::kEmpty ? "hard_block" : nullptr; },
                   kCastleTint);
  for (int x = kPitFrom; x <= kPitTo; ++x)
    pen.Piece("lava_0", Cell(x, -2), 1)->gameObject().AddComponent<Animator>(AnimationLibrary::Find("boss_lava"));
  // The lava is a death zone; the fireball leaps out of it over the pit.
  pen.Area("Ground_Die", kPitFrom, -2.4f, kPitTo - kPitFrom + 1, 0.8f);
  EnemyPrefabs::Spawn(world, kSmallFire, root, Cell(11, -1.5f));

  // Fire power: the first flower makes him big, the second gives him fire.
  for (float x : {4.0f, 6.0f}) {
    GameObject* flower = pen.Area("Flower", x + 0.15f, 0.1f, 0.7f, 0.8f);
    auto* r = flower->AddComponent<SpriteRenderer>();
    r->sprite = SpriteLibrary::Find("fire_flower_0");
    r->sortingOrder = 2;
    flower->transform().setLocalPosition({(x + 0.5f) * kTile, 0, 0});
    flower->GetComponent<BoxCollider2D>()->setOffset({0, 0.5f * kTile});
  }

  // The boss between its markers, and the launcher high in the far wall breathing across the hall.
  EnemyPrefabs::Spawn(world, kCheckLeft, root, {20.5f * kTile, 0});
  EnemyPrefabs::Spawn(world, kCheckRight, root, {38.5f * kTile, 0});
  EnemyPrefabs::Spawn(world, kBoss, root, {33.5f * kTile, 0});
  EnemyPrefabs::Spawn(world, kLauncher, root, Cell(kWidth - 1, 5));

  if (!stage.AddHero().hero) return false;
  return stage.Finish("castle") != nullptr;
}
