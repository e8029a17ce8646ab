#include "scenes/WaterPrefabs.h"

#include <string>

#include "enemies/Blooper.h"
#include "enemies/BlooperIdle.h"
#include "enemies/Cheep.h"
#include "enemies/CheepFly.h"
#include "enemies/FlowerZombie.h"
#include "enemies/PipeControl.h"
#include "enemies/StartFlyArea.h"
#include "core/ControlManager.h"
#include "engine/GameObject.h"
#include "engine/SceneRegistry.h"
#include "engine/World.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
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
#include "scenes/LevelBuilder.h"
#include "scenes/MechanismPrefabs.h"
#include "scenes/PrefabBinder.h"
#include "scenes/TestStage.h"
#include "scenes/TileSketch.h"

namespace {
using W = WaterPrefabs;
constexpr float kT = W::kTile;
// Drawing order: the plant behind its pipe's tiles, the water over everything but the labels.
constexpr int kOrderPlant = -2;
constexpr int kOrderEnemy = 3;
constexpr int kOrderWater = 8;

void LoadAssets() {
  if (!SpriteLibrary::Find("cheep_swim_0")) SpriteLibrary::LoadDirectory(DataPath("art"));
  if (!AnimationLibrary::Find("enemies_cheep")) AnimationLibrary::LoadDirectory(DataPath("anim"));
}

GameObject* Node(World& w, const std::string& name, Transform* parent, const char* tag, int layer) {
  GameObject* g = w.CreateObject(name, parent);
  g->tag = tag;
  g->setLayer(layer);
  return g;
}

Body2D* AddBody(GameObject* g, bool kinematic) {
  auto* body = g->AddComponent<Body2D>();
  body->setKinematic(kinematic);
  body->setMass(EnemyPrefabs::kMass);
  body->setFreezeRotation(true);
  return body;
}

BoxCollider2D* AddTrigger(GameObject* g, Vector2 size, Vector2 offset = {0, 0}) {
  auto* box = g->AddComponent<BoxCollider2D>();
  box->setTrigger(true);
  box->setSize(size);
  box->setOffset(offset);
  return box;
}

void Look(GameObject* g, const char* sprite, const char* set, int order) {
  auto* sr = g->AddComponent<SpriteRenderer>();
  sr->sprite = SpriteLibrary::Find(sprite);
  sr->sortingOrder = order;
  g->AddComponent<Animator>(AnimationLibrary::Find(set));
  g->AddComponent<AudioSource>()->name = "Enemy";
}

// ---- The prefabs ----

GameObject* Fish(World& w, Transform* p, const char* name, const char* set, const char* sprite) {
  GameObject* g = Node(w, name, p, name, EnemyPrefabs::kLayer);
  AddBody(g, true);
  AddTrigger(g, {52, 40});
  Look(g, sprite, set, kOrderEnemy);
  return g;
}

GameObject* BuildCheep(World& w, Transform* p) {
  World::BuildScope scope(w);
  GameObject* g = Fish(w, p, W::kCheep, "enemies_cheep", "cheep_swim_0");
  g->AddComponent<Cheep>();
  return g;
}

// It leaps to the right, so it faces that way.
GameObject* BuildCheepFly(World& w, Transform* p) {
  World::BuildScope scope(w);
  GameObject* g = Fish(w, p, W::kCheepFly, "enemies_cheep_leap", "cheep_swim_leap_0");
  g->transform().setLocalScale({-1, 1, 1});
  g->AddComponent<CheepFly>()->audioCheepFly = SoundBank::Get("fish");
  return g;
}

GameObject* Squid(World& w, Transform* p, const char* name, bool still) {
  GameObject* g = Node(w, name, p, name, EnemyPrefabs::kLayer);
  Body2D* body = AddBody(g, still);
  body->setGravityScale(W::kSquidGravityScale);
  body->setDrag(W::kSquidDrag);
  auto* circle = g->AddComponent<CircleCollider2D>();
  circle->setTrigger(true);
  circle->setRadius(26);
  Look(g, "blooper_0", "enemies_blooper", kOrderEnemy);
  return g;
}

GameObject* BuildBlooper(World& w, Transform* p) {
  World::BuildScope scope(w);
  GameObject* g = Squid(w, p, W::kBlooper, false);
  g->AddComponent<Blooper>();
  return g;
}

GameObject* BuildBlooperIdle(World& w, Transform* p) {
  World::BuildScope scope(w);
  GameObject* g = Squid(w, p, W::kBlooperIdle, true);
  g->AddComponent<BlooperIdle>();
  return g;
}

// The rig stands on the pipe's mouth with the guard's area; the plant waits inside the pipe, its
// feet a plant's height below the mouth, and its animation lifts it out.
GameObject* BuildFlowerZombie(World& w, Transform* p) {
  World::BuildScope scope(w);
  GameObject* rig = Node(w, W::kFlowerZombie, p, "Untagged", MechanismPrefabs::kLayerAreas);
  AddTrigger(rig, W::kGuardSize, W::kGuardOffset);
  GameObject* plant = Node(w, "Plant", &rig->transform(), W::kFlowerZombie, EnemyPrefabs::kLayer);
  plant->transform().setLocalPosition({0, -W::kPlantHeight, 0});
  AddBody(plant, true);
  AddTrigger(plant, {40, 84}, {0, 42});
  Look(plant, "plant_bite_1", "enemies_flower_zombie", kOrderPlant);
  plant->AddComponent<FlowerZombie>();
  rig->AddComponent<PipeControl>()->flowerzoombie = plant;
  return rig;
}

GameObject* BuildCheepFlyReset(World& w, Transform* p) {
  World::BuildScope scope(w);
  GameObject* g = Node(w, CheepFly::ResetMarkerName(), p, "Untagged", MechanismPrefabs::kLayerAreas);
  AddTrigger(g, {kT, kT});
  return g;
}

GameObject* BuildStartFly(World& w, Transform* p) {
  World::BuildScope scope(w);
  GameObject* g = Node(w, W::kStartFly, p, "StartFly", MechanismPrefabs::kLayerAreas);
  AddBody(g, true);  // a kinematic body, so that it meets fish waiting still
  AddTrigger(g, {kT, kT});
  g->AddComponent<StartFlyArea>()->view = w.Find("Main Camera");
  return g;
}

GameObject* BuildTopWater(World& w, Transform* p) {
  World::BuildScope scope(w);
  GameObject* g = Node(w, W::kTopWater, p, "TopWater", MechanismPrefabs::kLayerAreas);
  AddTrigger(g, {kT, kT / 4});
  return g;
}

// ---- Map kinds ----

using B = PrefabBinder;

// An area drawn as a rectangle of the map takes the rectangle's size.
bool SizedArea(GameObject* g, const LevelMap& map, const LevelMap::Object& o, const B::Built&, std::string& error) {
  if (o.point || o.width <= 0 || o.height <= 0) {
    error = map.file + ": " + o.Describe() + ": needs a rectangle, not a point";
    return false;
  }
  if (!g) return true;
  if (auto* box = g->GetComponent<BoxCollider2D>())
    box->setSize({o.width * LevelBuilder::kLayoutPerPixel, o.height * LevelBuilder::kLayoutPerPixel});
  // The fish know their marker by its name, whatever the map called it.
  if (o.type == W::kCheepFlyReset) g->name = CheepFly::ResetMarkerName();
  return true;
}
}  // namespace

void WaterPrefabs::Register() {
  LoadAssets();
  static bool registered = false;
  if (registered) return;
  registered = true;
  SceneRegistry::RegisterPrefab(kCheep, BuildCheep);
  SceneRegistry::RegisterPrefab(kCheepFly, BuildCheepFly);
  SceneRegistry::RegisterPrefab(kBlooper, BuildBlooper);
  SceneRegistry::RegisterPrefab(kBlooperIdle, BuildBlooperIdle);
  SceneRegistry::RegisterPrefab(kFlowerZombie, BuildFlowerZombie);
  SceneRegistry::RegisterPrefab(kCheepFlyReset, BuildCheepFlyReset);
  SceneRegistry::RegisterPrefab(kStartFly, BuildStartFly);
  SceneRegistry::RegisterPrefab(kTopWater, BuildTopWater);
}

void WaterPrefabs::RegisterMapKinds() {
  Register();
  B::Add(kCheep, kCheep, {B::Member("speedup", &Cheep::speedup), B::Member("UpScore", &Enemy::UpScore)});
  B::Add(kCheepFly, kCheepFly, {B::Member("UpScore", &Enemy::UpScore)});
  B::Add(kBlooper, kBlooper, {B::Member("Speedup", &Blooper::Speedup)});
  B::Add(kBlooperIdle, kBlooperIdle, {});
  // Drawn standing on the pipe's mouth: the box's bottom edge is the mouth.
  B::Add(kFlowerZombie, kFlowerZombie, {B::Member("score", &FlowerZombie::score)}, {}, B::Anchor::Bottom);
  B::Add(kCheepFlyReset, kCheepFlyReset, {}, SizedArea);
  // Drawn at the depth where the fish wait; it travels with the view, its centre `ahead` world
  // units right of the view's centre.
  B::Add(kStartFly, kStartFly, {B::Member("ahead", &StartFlyArea::ahead)}, SizedArea);
  B::Add(kTopWater, kTopWater, {}, SizedArea);
}

GameObject* WaterPrefabs::Spawn(World& world, const char* prefab, Transform* root, Vector2 layout) {
  Register();
  World::BuildScope scope(world);
  GameObject* g = world.Instantiate(prefab, root);
  if (g) g->transform().setLocalPosition({layout.x, layout.y, 0});
  return g;
}

// ---- The test scene ----

namespace {
constexpr float kWorldTile = TestStage::kWorldTile;
constexpr int kWidth = 100;  // tiles
constexpr int kAbove = 12;
constexpr int kBelow = 2;
// The water stretch, behind a wall at kWall: water from kWaterX0 to the right end, surface at kSurface.
constexpr int kWall = 32;
constexpr int kWaterX0 = 33;
constexpr float kSurface = 6.5f;
constexpr float kFlyDepth = 3.5f;  // where the leaping fish waits, three tiles under the surface
constexpr int kAreas = MechanismPrefabs::kLayerAreas;
}  // namespace

void WaterPrefabs::RegisterTestScene() { SceneRegistry::RegisterScene(kTestScene, kTestSceneIndex, BuildTestScene); }

bool WaterPrefabs::BuildTestScene(World& world) {
  HeroPrefab::Register();
  Register();
  TestStage::Options look;
  look.followLayer = kAreas;
  TestStage stage(world, kWidth, kAbove, kBelow, look);
  const LevelPen& pen = stage.pen();
  Transform* root = stage.root();
  const auto Cell = LevelPen::Cell;

  // Dry land with the plant's pipe and the water pipe; a wall; then the sea, its bed two tiles down.
  TileSketch& map = stage.map();
  map.Fill(0, kWidth - 1, -kBelow, -1, LevelGeometry::kGround);
  map.Fill(0, 0, 0, 10, LevelGeometry::kBox);
  map.Fill(kWall, kWall, 0, 10, LevelGeometry::kBox);
  map.Fill(kWidth - 1, kWidth - 1, 0, 10, LevelGeometry::kBox);
  pen.Pipe(map, 12, 2);
  pen.Pipe(map, 24, 2);
  // The pipes have pictures of their own.
  stage.BuildTiles([&](int x, int y) {
    const bool wall = x == 0 || x == kWall || x == kWidth - 1;
    return map.At(x, y) == LevelGeometry::kBox && !wall ? nullptr : LevelPen::TilePicture(map, x, y);
  });

  // The water: the swimming area, its surface for the squids, and its looks.
  pen.Area("Untagged", kWaterX0, 0, kWidth - 1 - kWaterX0, kSurface + 0.5f, HeroPrefab::kLayerWater);
  pen.Area("TopWater", kWaterX0, kSurface - 0.1f, kWidth - 1 - kWaterX0, 0.2f, kAreas);
  for (int x = kWaterX0; x < kWidth - 1; ++x)
    for (int y = 0; y <= static_cast<int>(kSurface); ++y)
      pen.Piece(y == static_cast<int>(kSurface) ? "water_top" : "water_fill", Cell(x, y - 0.25f), kOrderWater);

  // A flower for fire on the way to the plant.
  pen.Piece("fire_flower_0", Cell(6, 0), 2);
  pen.Area("Flower", 6.15f, 0.1f, 0.7f, 0.8f, kAreas);

  // The plant in the first pipe; the second takes the hero down into the water.
  Spawn(world, kFlowerZombie, root, {13 * kT, 2 * kT});
  pen.Area("FlagPointInput_Water", 24.25f, 0, 1.5f, 2.5f, kAreas);

  // Swimming fish coming at the hero, squids, and a leaping fish with its reset marker, which sits
  // beside its start and above the waiting band, so a fish meets it only on the way down.
  Spawn(world, kCheep, root, Cell(62, 4));
  Spawn(world, kCheep, root, Cell(80, 2));
  Spawn(world, kBlooper, root, Cell(50, 2));
  Spawn(world, kBlooperIdle, root, Cell(72, 4));
  // A second marker below the waiting depth catches a fish that came down short of the first.
  Spawn(world, kCheepFly, root, Cell(66, kFlyDepth));
  auto reset = [&](float x0, float y0, float w, float h) {
    if (GameObject* g = Spawn(world, kCheepFlyReset, root, {(x0 + w / 2) * kT, (y0 + h / 2) * kT}))
      g->GetComponent<BoxCollider2D>()->setSize({w * kT, h * kT});
  };
  reset(66 + 2, kFlyDepth + 1.75f, 11, 1.5f);
  reset(60, kFlyDepth - 3, 24, 1.5f);

  if (!stage.AddHero().hero) return false;
  stage.AddViewEdges();
  GameObject* cam = stage.camera();
  // The band where the leaping fish wait; a fish leaps once it is a little right of the view's centre,
  // so that its leap to the right stays in view.
  if (GameObject* start = Spawn(world, kStartFly, root, Cell(0, kFlyDepth))) {
    start->GetComponent<BoxCollider2D>()->setSize({8 * kT, 2 * kT});
    start->GetComponent<StartFlyArea>()->view = cam;
    start->GetComponent<StartFlyArea>()->ahead = -2 * kWorldTile;
  }

  ControlManager* cm = stage.Finish("overworld");
  if (!cm) return false;
  cm->audioWater = SoundBank::Get("water");
  // The water pipe is the level's second down pipe: the hero comes out at the sea's left end.
  const float camY = cam->transform().position().y;
  cm->ListFlagPointInput = {{3 * kWorldTile, 0, 0}, {36 * kWorldTile, 5 * kWorldTile, 0}};
  cm->ListpostFlagCamera = {{1.6f, camY, -10}, {(kWaterX0 + 10) * kWorldTile, camY, -10}};
  return true;
}
