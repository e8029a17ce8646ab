#include "scenes/ThrowerPrefabs.h"

#include <string>

#include "enemies/Hammer.h"
#include "enemies/Nimbo.h"
#include "enemies/Weapon.h"
#include "engine/GameObject.h"
#include "engine/SceneRegistry.h"
#include "engine/World.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/audio/SoundBank.h"
#include "engine/kit/KitRectCollider.h"
#include "engine/kit/LevelGeometry.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/platform/DataRoot.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/EnemyPrefabs.h"
#include "scenes/HeroPrefab.h"
#include "scenes/LevelBuilder.h"
#include "scenes/PrefabBinder.h"
#include "scenes/RocketPrefabs.h"
#include "scenes/TestStage.h"
#include "scenes/TileSketch.h"
#include "scenes/ViewFollower.h"

namespace {
using T = ThrowerPrefabs;

void LoadAssets() {
  if (!SpriteLibrary::Find("hammer_walk_0")) SpriteLibrary::LoadDirectory(DataPath("art"));
  if (!AnimationLibrary::Find("enemies_nimbo")) AnimationLibrary::LoadDirectory(DataPath("anim"));
}

GameObject* BuildHammerWeapon(World& w, Transform* parent) {
  GameObject* g = w.CreateObject(T::kHammerWeapon, parent);
  g->tag = "Weapon";  // the hero is hurt by its tag
  g->setLayer(EnemyPrefabs::kLayer);
  auto* body = g->AddComponent<Body2D>();
  body->setMass(0.5f);
  auto* circle = g->AddComponent<CircleCollider2D>();
  circle->setTrigger(true);
  circle->setRadius(16);
  auto* sr = g->AddComponent<SpriteRenderer>();
  sr->sprite = SpriteLibrary::Find("mallet");
  sr->sortingOrder = 5;
  g->AddComponent<Weapon>()->spinPeriod = T::kSpinPeriod;
  return g;
}

GameObject* BuildHammer(World& w, Transform* parent) {
  // Its origin is at its feet: the picture and boxes stand on it.
  const Vector2 box = T::kHammerBox;
  GameObject* g = EnemyPrefabs::Body(
      w, parent, T::kHammer, T::kHammer, "enemies_hammer", "hammer_walk_0",
      {.box = box, .offset = {0, box.y / 2}, .mass = T::kHammerMass, .drag = T::kHammerDrag});
  auto* e = g->AddComponent<Hammer>();
  e->soundieBullet = SoundBank::Get("hit");
  e->soundGun = SoundBank::Get("hammer");
  e->weaponOffset = T::kWeaponOffset;
  e->addVelocityWeapon = T::kThrow;
  GameObject* weapon = w.Instantiate(T::kHammerWeapon, &g->transform());
  if (weapon) {
    weapon->name = "WeaponTemplate";
    weapon->SetActive(false);
    e->weapon = weapon;
  }
  return g;
}

GameObject* BuildNimbo(World& w, Transform* parent) {
  GameObject* g = EnemyPrefabs::Body(w, parent, T::kNimbo, T::kNimbo, "enemies_nimbo", "nimbo_float_0",
                                     {.box = {64, 60}, .offset = {0, -6}});
  g->GetComponent<Body2D>()->setGravityScale(0);           // it floats until it dies
  g->GetComponent<KitRectCollider>()->LayerCollision = 0;  // and drifts through the level's solids
  g->GetComponent<KitRectCollider>()->OneWayCollisionDown = 0;
  auto* e = g->AddComponent<Nimbo>();
  e->soundieBullet = SoundBank::Get("hit");
  e->soundDie = SoundBank::Get("hit");
  e->soundunenemy = SoundBank::Get("spiny_drop");
  GameObject* spiny = w.Instantiate(EnemyPrefabs::kSpiny, &g->transform());
  if (spiny) {
    spiny->name = "SpinyTemplate";
    spiny->SetActive(false);
    e->spinyObj = spiny;
  }
  return g;
}

GameObject* BuildNimboStop(World& w, Transform* parent) {
  GameObject* g = w.CreateObject(T::kNimboStop, parent);
  g->tag = "DestroyNimbo";
  g->setLayer(T::kLayerAreas);
  auto* box = g->AddComponent<BoxCollider2D>();
  box->setTrigger(true);
  box->setSize({T::kTile, 12 * T::kTile});
  return g;
}
}  // namespace


GameObject* ThrowerPrefabs::AddRideArea(World& world, GameObject* camera) {
  if (GameObject* made = world.FindWithTag("RunNimbo", true)) return made;
  GameObject* g = world.CreateObject("RideArea");
  g->tag = "RunNimbo";
  g->setLayer(kLayerAreas);
  g->AddComponent<Body2D>()->setKinematic(true);  // it meets the riders wherever they float
  auto* box = g->AddComponent<BoxCollider2D>();
  box->setTrigger(true);
  box->setSize(kRideArea);
  auto* follow = g->AddComponent<ViewFollower>();
  follow->view = camera;
  if (camera) {
    const Vector3 c = camera->transform().position();
    g->transform().setPosition({c.x, c.y, 0});
  }
  return g;
}

// ---- Map kinds ----

namespace {
using B = PrefabBinder;

// One axis of the thrower's throw velocity.
B::Field ThrowAxis(std::string name, float Vector3::*axis) {
  B::Field f{std::move(name), "float", {}, [axis](GameObject& g) {
               const Hammer* h = g.GetComponent<Hammer>();
               return h ? nlohmann::json(h->addVelocityWeapon.*axis) : nlohmann::json();
             }};
  f.set = [axis](GameObject* g, const nlohmann::json& v, std::string& why) {
    float value = 0;
    if (!B::Convert(v, value, why)) return false;
    if (g)
      if (Hammer* h = g->GetComponent<Hammer>()) h->addVelocityWeapon.*axis = value;
    return true;
  };
  return f;
}

// The rider joins the level's camera, and the level gets its one riding area with it.
bool JoinView(GameObject* g, const LevelMap& map, const LevelMap::Object& o, const B::Built&, std::string& error) {
  if (!g) return true;
  GameObject* camera = g->world().Find("Main Camera", true);
  Nimbo* rider = g->GetComponent<Nimbo>();
  if (!camera || !rider) {
    error = map.file + ": " + o.Describe() + ": the level has no camera for the cloud rider to join";
    return false;
  }
  rider->_tranCamera = &camera->transform();
  ThrowerPrefabs::AddRideArea(g->world(), camera);
  return true;
}

// A stop area is as large as the map draws it.
bool SizeStop(GameObject* g, const LevelMap&, const LevelMap::Object& o, const B::Built&, std::string&) {
  if (!g) return true;
  if (auto* box = g->GetComponent<BoxCollider2D>(); box && o.width > 0 && o.height > 0)
    box->setSize({o.width * LevelBuilder::kLayoutPerPixel, o.height * LevelBuilder::kLayoutPerPixel});
  return true;
}

}  // namespace

void ThrowerPrefabs::Register() {
  LoadAssets();
  SceneRegistry::RegisterPrefab(kHammerWeapon, BuildHammerWeapon);
  B::Add({.type = "Hammer",
          .prefab = kHammer,
          .build = BuildHammer,
          .anchor = B::Anchor::Bottom,
          .fields = {B::Member("WalkSpeed", &Enemy::WalkSpeed), B::Member("UpScore", &Enemy::UpScore),
                     B::Member("_jumpspeed", &Hammer::_jumpspeed),
                     B::Member("TimeBetweenweapon", &Hammer::TimeBetweenweapon), ThrowAxis("throwX", &Vector3::x),
                     ThrowAxis("throwY", &Vector3::y)},
          .stage = kTestScene,
          .sleeper = true});
  B::Add({.type = "Nimbo",
          .prefab = kNimbo,
          .build = BuildNimbo,
          .fields = {B::Member("WalkSpeed", &Enemy::WalkSpeed), B::Member("UpScore", &Enemy::UpScore),
                     B::Member("timeGun", &Nimbo::timeGun)},
          .finish = JoinView,
          .stage = kTestScene});
  B::Add(
      {.type = "DestroyNimbo", .prefab = kNimboStop, .build = BuildNimboStop, .finish = SizeStop, .stage = kTestScene});
}

// ---- The test scene ----

namespace {
constexpr int kWidth = 110;  // tiles
constexpr int kAbove = 12;
constexpr int kBelow = 2;
constexpr float kT = ThrowerPrefabs::kTile;

}  // namespace

void ThrowerPrefabs::RegisterTestScene() { SceneRegistry::RegisterScene(kTestScene, kTestSceneIndex, BuildTestScene); }

bool ThrowerPrefabs::BuildTestScene(World& world) {
  TestStage stage(world, kWidth, kAbove, kBelow, {});
  const LevelPen& pen = stage.pen();
  Transform* root = stage.root();
  const auto Cell = LevelPen::Cell;

  // Flat ground between two walls, a block for the thrower's mallets to fly over, and a pedestal
  // that lifts the second cannon.
  TileSketch& map = stage.map();
  map.Fill(0, kWidth - 1, -kBelow, -1, LevelGeometry::kGround);
  map.Fill(0, 0, 0, 10, LevelGeometry::kBox);
  map.Fill(kWidth - 1, kWidth - 1, 0, 10, LevelGeometry::kBox);
  map.Fill(12, 12, 0, 0, LevelGeometry::kBox);
  map.Fill(95, 96, 0, 1, LevelGeometry::kBox);
  stage.BuildTiles();

  // Growth and fire at the start, to try shots and shrinking.
  pen.Piece("mushroom_red", Cell(4, 0), 2);
  pen.Area("RedMushroom", 4.15f, 0.1f, 0.7f, 0.8f);
  pen.Piece("fire_flower_0", Cell(7, 0), 2);
  pen.Area("Flower", 7.15f, 0.1f, 0.7f, 0.8f);

  // The thrower paces past the block; the rider waits high over the stretch that ends at its stop
  // area; two cannons fire along the last stretch, one from the ground, one from a pedestal.
  EnemyPrefabs::Spawn(world, kHammer, root, {20.5f * kT, 0});
  GameObject* rider = EnemyPrefabs::Spawn(world, kNimbo, root, Cell(40, 7));
  pen.Piece("hard_block", Cell(75, 10), 1)->gameObject().name = "StopMark";
  EnemyPrefabs::Spawn(world, kNimboStop, root, Cell(75, 5.5f));
  EnemyPrefabs::Spawn(world, RocketPrefabs::kCannon, root, {86.5f * kT, 0});
  EnemyPrefabs::Spawn(world, RocketPrefabs::kCannon, root, {95.5f * kT, 2 * kT});

  if (!stage.AddHero().hero) return false;
  // The activation area a little ahead of the view, the clean-up area behind it, and the riding
  // area over it, all travelling with it.
  GameObject* cam = stage.camera();
  stage.ViewArea("CheckEnableFirst", -10, -7, 23, 14, true);
  stage.ViewArea("BoxCheckHidenObj", -15, -7, 2, 14, true);
  if (rider)
    if (Nimbo* n = rider->GetComponent<Nimbo>()) n->_tranCamera = &cam->transform();
  AddRideArea(world, cam);
  return stage.Finish("overworld") != nullptr;
}
