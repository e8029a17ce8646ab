/*
 * Assembles the walking, shelled, flying and hopping enemies and enters each in the table of kinds
 * with the fields a map may set. Body makes the parts they share; a builder then adds the enemy's
 * own component and changes the physics where the kind moves differently. Register loads the art
 * before it adds the rows. Spawn creates a registered prefab by name, so BuildTestScene, which
 * places the enemies on a tile map with the hero, relies on Register having run.
 */
#include "scenes/EnemyPrefabs.h"

#include "core/ControlManager.h"
#include "enemies/Beetle.h"
#include "enemies/Enemy.h"
#include "enemies/ShellEnemy.h"
#include "enemies/PathMoveTortansAir.h"
#include "enemies/Spiny.h"
#include "enemies/Tortans.h"
#include "enemies/TortansAir.h"
#include "enemies/TortansJump.h"
#include "enemies/TortansUnDroop.h"
#include "enemies/TrundlesUnDrop.h"
#include "enemies/Trundless.h"
#include "engine/GameObject.h"
#include "engine/SceneRegistry.h"
#include "engine/World.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/kit/KitRectCollider.h"
#include "engine/kit/LevelGeometry.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/DataRoot.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/HeroPrefab.h"
#include "scenes/TestStage.h"
#include "scenes/TileSketch.h"

namespace {
using E = EnemyPrefabs;
// Turns a layer number into its mask bit: layer 12 gives 4096.
constexpr uint32_t Bit(int layer) { return 1u << layer; }
// What an enemy walks on and turns at: the level's solids, not the hero, fireballs, ladders,
// water or other enemies.
constexpr uint32_t kEnemySolids = HeroPrefab::kHeroSolids & ~(Bit(EnemyPrefabs::kLayer) | Bit(HeroPrefab::kLayerWater));

// One known sprite and one known set stand for their whole directories: if they are found, that
// load is skipped. The builders look up sprites and sets by name when they run, so this has to
// come before the first enemy is built.
void LoadAssets() {
  if (!SpriteLibrary::Find("trundle_walk_0")) SpriteLibrary::LoadDirectory(DataPath("art"));
  if (!AnimationLibrary::Find("enemies_trundle")) AnimationLibrary::LoadDirectory(DataPath("anim"));
}

// Flies a slow bob up and down until its first stomp; a level gives it its own path.
GameObject* BuildTortansAir(World& w, Transform* p) {
  GameObject* g = E::Body(w, p, E::kTortansAir, "TortanssAir", "enemies_tortans_air", "tortans_fly_air_0", {});
  // Body leaves a dynamic body; a kinematic one is not pulled by gravity, so the path alone
  // decides the height.
  g->GetComponent<Body2D>()->setKinematic(true);
  auto* path = g->AddComponent<PathMoveTortansAir>();
  path->Path = {{0, 0}, {0, 0.24f}};
  // PingPong runs the two points back and forth, so the bob returns smoothly instead of jumping to
  // its start.
  path->WrapMode = PathMoveTortansAir::eMode::PingPong;
  path->MovingTime = 1.2f;
  path->WaitingTime = 0.3f;
  auto* e = g->AddComponent<TortansAir>();
  E::GiveDeathSound(*e);
  e->animtortans = AnimationLibrary::Find("enemies_tortans_air_walk");
  // The enemy keeps a pointer to the path component on its own object, so both have to live and go
  // together.
  e->pathTortansair = path;
  return g;
}

GameObject* BuildTortansJump(World& w, Transform* p) {
  GameObject* g = E::Body(w, p, E::kTortansJump, "TortanssJump", "enemies_tortans_jump", "tortans_hop_jump_0", {});
  auto* body = g->GetComponent<Body2D>();
  // These two replace what Body set: the drag falls from 8 to 1 and gravity to 0.12 of normal,
  // which makes the hops long and slow.
  body->setGravityScale(E::kHopGravityScale);
  body->setDrag(E::kHopDrag);
  auto* e = g->AddComponent<TortansJump>();
  E::GiveDeathSound(*e);
  e->animtortans = AnimationLibrary::Find("enemies_tortans_jump_walk");
  return g;
}

// Written out instead of using Walker, because Walker gives a death sound to whatever it builds.
GameObject* BuildTortansUnDroop(World& w, Transform* p) {
  GameObject* g = E::Body(w, p, E::kTortansUnDroop, "TortansUnDroop", "enemies_tortans_runner", "tortans_walk_runner_0",
                          {});
  g->AddComponent<TortansUnDroop>();  // it has no death sound of its own
  return g;
}
}  // namespace

// Makes the parts in common and leaves out the Enemy component, so the caller must add it. The
// trigger and the kit rectangle take the same box and offset, and should be changed together: one
// is for contact, the other for walking on the level.
GameObject* EnemyPrefabs::Body(World& world, Transform* parent, const char* name, const char* tag, const char* look,
                               const char* firstSprite, const BodyShape& shape) {
  GameObject* g = world.CreateObject(name, parent);
  g->tag = tag;
  g->setLayer(kLayer);

  auto* body = g->AddComponent<Body2D>();
  body->setMass(shape.mass);
  body->setDrag(shape.drag);
  body->setFreezeRotation(true);

  auto* area = g->AddComponent<BoxCollider2D>();
  // As a trigger the box reports overlaps without pushing anything; standing on floors and
  // stopping at walls is left to the kit rectangle below.
  area->setTrigger(true);
  area->setSize(shape.box);
  // The default box is 60 tall and 2 below the centre, so its bottom is at -2 - 30 = -32, exactly
  // half a tile down. Standing counts on this to put the feet on the floor; a new size needs an
  // offset that keeps that sum.
  area->setOffset(shape.offset);

  auto* kit = g->AddComponent<KitRectCollider>();
  kit->Size = shape.box;
  kit->Offset = shape.offset;
  kit->SkinLeftWidth = kit->SkinRightWidth = kit->SkinTopWidth = kit->SkinBottomWidth = shape.skin;
  kit->SkinLeftOff01 = kit->SkinRightOff01 = 0.1f;
  kit->LayerCollision = kEnemySolids;
  kit->OneWayCollisionDown = Bit(HeroPrefab::kLayerOneWay);

  auto* sr = g->AddComponent<SpriteRenderer>();
  sr->sprite = SpriteLibrary::Find(firstSprite);
  sr->sortingOrder = 3;
  g->AddComponent<Animator>(AnimationLibrary::Find(look));
  g->AddComponent<AudioSource>()->name = "Enemy";
  return g;
}

void EnemyPrefabs::GiveDeathSound(Enemy& enemy) { enemy.soundieBullet = SoundBank::Get("hit"); }

// Returns a new list at each call, so a kind can append its own fields without changing another's.
// The members belong to Enemy, which lets every kind derived from it use them.
std::vector<PrefabBinder::Field> EnemyPrefabs::Fields() {
  using B = PrefabBinder;
  return {B::Member("WalkSpeed", &Enemy::WalkSpeed), B::Member("UpScore", &Enemy::UpScore),
          B::Member("IsDying", &Enemy::IsDying)};
}

// Adds the revival and kick settings to the common ones. They are members of ShellEnemy, so a kind
// without that base, such as a plain walker, must use Fields instead.
std::vector<PrefabBinder::Field> EnemyPrefabs::ShellFields() {
  using B = PrefabBinder;
  auto f = Fields();
  f.push_back(B::Member("timeRevival", &ShellEnemy::timeRevival));
  f.push_back(B::Member("WalkSpeedUP", &ShellEnemy::WalkSpeedUP));
  f.push_back(B::Member("ForceKick", &ShellEnemy::ForceKick));
  return f;
}

// Walker's builders keep the name, tag, look and sprite as bare pointers and read them at each
// build. Pass literals or constants that live as long as the program, not the text of a temporary
// string.
void EnemyPrefabs::Register() {
  using B = PrefabBinder;
  LoadAssets();
  B::Add({.type = kTrundless,
          .build = Walker<Trundless>(kTrundless, "Trundles", "enemies_trundle", "trundle_walk_0"),
          .fields = Fields(),
          .draft = {{'w', "trundle_walk_0", {}}},
          .stage = kTestScene,
          .sleeper = true,
          .heldInIntro = true});
  // The draft borrows the plain trundle's picture, so in a sketch only the letter, u against w,
  // tells the two apart.
  B::Add({.type = kTrundlesUnDrop,
          .build = Walker<TrundlesUnDrop>(kTrundlesUnDrop, "TrundlesUndrop", "enemies_trundle_ledge",
                                          "trundle_walk_ledge_0"),
          .fields = Fields(),
          .draft = {{'u', "trundle_walk_0", {}}},
          .stage = kTestScene,
          .sleeper = true,
          .heldInIntro = true});
  B::Add({.type = kSpiny,
          .build = Walker<Spiny>(kSpiny, "Spiny", "enemies_spiny", "spiny_walk_0"),
          .fields = Fields(),
          .draft = {{'s', "spiny_walk_0", {}}},
          .stage = kTestScene,
          .sleeper = true});
  B::Add({.type = kTortans,
          .build = Walker<Tortans>(kTortans, "Tortans", "enemies_tortans", "tortans_walk_0"),
          .fields = ShellFields(),
          .draft = {{'k', "tortans_walk_0", {}}},
          .stage = kTestScene,
          .sleeper = true});
  B::Add({.type = kBeetle,
          .build = Walker<Beetle>(kBeetle, "Beetle", "enemies_beetle", "beetle_walk_0"),
          .fields = ShellFields(),
          .draft = {{'e', "beetle_walk_0", {}}},
          .stage = kTestScene,
          .sleeper = true});
  // Kept out of the levels and given no draft letter; the test scene is where it is placed.
  B::Add({.type = kTortansUnDroop,
          .build = BuildTortansUnDroop,
          .fields = ShellFields(),
          .stage = kTestScene,
          .inLevels = false});
  {
    auto f = ShellFields();
    f.push_back(B::Member("speedJump", &TortansJump::speedJump));
    f.push_back(B::Member("isTortanssJump", &TortansJump::isTortanssJump));
    B::Add({.type = kTortansJump,
            .build = BuildTortansJump,
            .fields = f,
            .draft = {{'j', "tortans_hop_0", {}}},
            .stage = kTestScene,
            .sleeper = true});
  }
  {
    using Mode = PathMoveTortansAir::eMode;
    // These fields reach two components of one object: the shell settings are on the enemy, the
    // times and mode on its path.
    auto f = ShellFields();
    f.push_back(B::Member("WaitingTime", &PathMoveTortansAir::WaitingTime));
    f.push_back(B::Member("MovingTime", &PathMoveTortansAir::MovingTime));
    f.push_back(B::Enum("WrapMode", &PathMoveTortansAir::WrapMode,
                        {{"None", Mode::None}, {"Loop", Mode::Loop}, {"PingPong", Mode::PingPong}}));
    // The map's path marker is an object rather than a number; the finish step below is what puts
    // the enemy on a path.
    f.push_back(B::Marker("path", "object"));
    B::Add({.type = kTortansAir,
            .build = BuildTortansAir,
            .fields = f,
            .finish = B::FollowPath<PathMoveTortansAir>,
            .draft = {{'a', "tortans_fly_0", {}}},
            .stage = kTestScene,
            .sleeper = true});
  }
}

// Returns null if the prefab could not be made. The layout position is the enemy's centre, not its
// feet. A negative facing mirrors the object by setting its whole scale to -1, 1, 1, which assumes
// a prefab at unit scale; zero counts as unmirrored.
GameObject* EnemyPrefabs::Spawn(World& world, const char* prefab, Transform* root, Vector2 layout, int facing) {
  World::BuildScope scope(world);
  GameObject* g = world.Instantiate(prefab, root);
  if (!g) return nullptr;
  g->transform().setLocalPosition({layout.x, layout.y, 0});
  if (facing < 0) g->transform().setLocalScale({-1, 1, 1});
  return g;
}

// ---- The test scene ----

namespace {
// Columns run from 0 to 117 and the ground fills rows -2 and -1, so the floor's top is at height
// 0.
constexpr int kWidth = 118;  // tiles
constexpr int kAbove = 12;   // rows above the ground line
constexpr int kBelow = 2;    // ground rows
constexpr float kT = EnemyPrefabs::kTile;

// Where an enemy standing on a tile's floor has its centre.
Vector2 Standing(float x, float floorY) { return {(x + 0.5f) * kT, floorY * kT + kT / 2}; }
}  // namespace

void EnemyPrefabs::RegisterTestScene() { SceneRegistry::RegisterScene(kTestScene, kTestSceneIndex, BuildTestScene); }

// The order matters: the tiles are sketched before BuildTiles turns them into the level, and the
// hero is added before the stage is finished. Gives false if the hero or the finished stage is
// missing.
bool EnemyPrefabs::BuildTestScene(World& world) {
  TestStage stage(world, kWidth, kAbove, kBelow, {});
  const LevelPen& pen = stage.pen();
  Transform* root = stage.root();
  const auto Cell = LevelPen::Cell;

  // Ground with a pit near the end, walls that turn walkers, and two raised ledges whose tops the
  // ledge-turning walkers learn ("BoxCheck").
  TileSketch& map = stage.map();
  // The two ground fills leave columns 98 to 100 open as a pit three tiles wide. The Ground_Die
  // area below covers 96 to 103, two tiles past each edge, so a slanting fall still meets it.
  map.Fill(0, 97, -kBelow, -1, LevelGeometry::kGround);
  map.Fill(101, kWidth - 1, -kBelow, -1, LevelGeometry::kGround);
  map.Fill(0, 0, 0, 10, LevelGeometry::kBox);
  map.Fill(kWidth - 1, kWidth - 1, 0, 10, LevelGeometry::kBox);
  // Single blocks one tile high part the floor into pens, so a walker turns back before it reaches
  // its neighbour.
  for (int x : {12, 25, 47, 58, 70, 82}) map.Fill(x, x, 0, 0, LevelGeometry::kBox);
  map.Fill(29, 35, 0, 1, LevelGeometry::kGround);
  map.Fill(88, 94, 0, 1, LevelGeometry::kGround);
  stage.BuildTiles();
  // The ledge fills columns 29 to 35 in rows 0 and 1, so its top is at 2 and it is 7 wide. Moving
  // a ledge means moving its area too.
  pen.Area("BoxCheck", 29, 2, 7, 0.25f);
  pen.Area("BoxCheck", 88, 2, 7, 0.25f);
  pen.Area("Ground_Die", 96, -4, 7, 1);

  // Growth and fire at the start; a star near the end, before a last pair to try it on.
  pen.Piece("mushroom_red", Cell(5, 0), 2);
  // Each pickup is a picture and a separate area, to be moved together. The area is inset to sit
  // in the middle of the tile: 5.15 to 5.85 across and 0.1 to 0.9 up.
  pen.Area("RedMushroom", 5.15f, 0.1f, 0.7f, 0.8f);
  pen.Piece("fire_flower_0", Cell(8, 0), 2);
  pen.Area("Flower", 8.15f, 0.1f, 0.7f, 0.8f);
  pen.Piece("star_0", Cell(103, 1), 2);
  pen.Area("Star", 103.15f, 1.1f, 0.7f, 0.8f);

  // One of each, each with room of its own.
  Spawn(world, kTrundless, root, Standing(18, 0));
  // The second number is the floor's height in tiles: 2 stands it on the ledge, with its centre at
  // 32.5 * 64 = 2080 across and 2 * 64 + 32 = 160 up.
  Spawn(world, kTrundlesUnDrop, root, Standing(32, 2));
  Spawn(world, kSpiny, root, Standing(40, 0));
  Spawn(world, kTortans, root, Standing(52, 0));
  Spawn(world, kBeetle, root, Standing(64, 0));
  // The flyer needs no floor, so it is placed by Cell at a height of 1.6 tiles instead of by
  // Standing.
  Spawn(world, kTortansAir, root, Cell(76, 1.6f));
  Spawn(world, kTortansJump, root, Standing(85, 0));
  Spawn(world, kTortansUnDroop, root, Standing(91, 2));
  Spawn(world, kTrundless, root, Standing(108, 0));
  Spawn(world, kTortans, root, Standing(112, 0));

  // Without a hero there is nothing to play, so the build stops here and reports failure.
  if (!stage.AddHero().hero) return false;
  // The activation area travels with the view, a little wider than it, and wakes what it reaches.
  stage.ViewArea("CheckEnableFirst", -13, -7, 26, 14, false);
  return stage.Finish("overworld") != nullptr;
}
