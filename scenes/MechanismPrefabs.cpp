/*
 * Builds lifts, platforms, springs, clouds, a backdrop and trigger markers as small trees of
 * objects, and lays them out together in a test scene. Registration loads the art first, then
 * hands the builders to the table of kinds or straight to the scene registry. The table's finish
 * step links an object to another one of the map, as the sleeping-enemy marker is linked to its
 * enemy. The test scene asks for the same objects by prefab name, so registration has to come
 * before it, and it passes the clouds and the backdrop to the level controller last.
 */
#include "scenes/MechanismPrefabs.h"

#include <string>

#include "core/ControlManager.h"
#include "engine/GameObject.h"
#include "engine/SceneRegistry.h"
#include "engine/World.h"
#include "engine/audio/SoundBank.h"
#include "engine/kit/CameraFollow.h"
#include "engine/kit/LevelGeometry.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/DataRoot.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "level_objects/BackgroundEvent.h"
#include "level_objects/BackgroundSetting.h"
#include "level_objects/CheckDemo.h"
#include "level_objects/CheckShowEnemy.h"
#include "level_objects/Cloud.h"
#include "level_objects/MovePlatformOneWay.h"
#include "level_objects/PlatformMoveItem.h"
#include "level_objects/SpringBoxJump.h"
#include "scenes/EnemyPrefabs.h"
#include "scenes/HeroPrefab.h"
#include "scenes/PrefabBinder.h"
#include "scenes/TestStage.h"
#include "scenes/TileSketch.h"

namespace {
using M = MechanismPrefabs;
// Sizes and positions under the level root use this tile of 64 layout units. The routes of path
// platforms use LevelGeometry::kTile instead, which is a tile in world units, so the two must not
// be mixed.
constexpr float kTile = M::kTile;

// Drawing order: the far hills behind the level's own scenery (hills -20, clouds -19), lifts and
// springs with the blocks.
constexpr int kOrderFar = -40;
constexpr int kOrderCloud = -19;
constexpr int kOrderThing = 1;

// The position is local to the parent. The layer defaults to 0, so a part that belongs on another
// layer has to pass its own, as the platform's standing box does.
GameObject* Node(World& w, const std::string& name, Transform* parent, Vector3 at = {0, 0, 0}, int layer = 0) {
  GameObject* g = w.CreateObject(name, parent);
  g->setLayer(layer);
  g->transform().setLocalPosition(at);
  return g;
}

// The sprite is looked up while the object is being built, so the art has to be loaded by then;
// Register sees to that with LoadAssets.
SpriteRenderer* Picture(World& w, Transform* parent, const char* sprite, Vector3 at, int order) {
  GameObject* g = Node(w, sprite, parent, at);
  auto* r = g->AddComponent<SpriteRenderer>();
  r->sprite = SpriteLibrary::Find(sprite);
  r->sortingOrder = order;
  return r;
}

// The offset moves the box's centre away from the object's origin. A platform box 32 high with an
// offset of -16 spans -32 to 0, which puts its top edge on the origin.
BoxCollider2D* Box(GameObject* g, Vector2 size, bool trigger, Vector2 offset = {0, 0}) {
  auto* b = g->AddComponent<BoxCollider2D>();
  b->setSize(size);
  b->setOffset(offset);
  b->setTrigger(trigger);
  return b;
}

// A kinematic body is not driven by gravity or forces, so the object's own script decides where it
// goes; the frozen rotation keeps its floor level.
Body2D* Kinematic(GameObject* g) {
  auto* body = g->AddComponent<Body2D>();
  body->setKinematic(true);
  body->setFreezeRotation(true);
  return body;
}

// Three girder pieces, their tops on the origin.
void Girders(World& w, Transform* parent) {
  // The pieces are centred at -64, 0 and 64, to match the standing box of three tiles, 192 units
  // wide.
  for (int i = -1; i <= 1; ++i) Picture(w, parent, "lift_piece", {i * kTile, 0, 0}, kOrderThing);
}

// One sprite stands for the whole art directory: once "lift_piece" is found, the directory counts
// as loaded and is not read again.
void LoadAssets() {
  if (!SpriteLibrary::Find("lift_piece")) SpriteLibrary::LoadDirectory(DataPath("art"));
}

// ---- The prefabs ----

GameObject* BuildPathPlatform(World& w, Transform* parent) {
  World::BuildScope scope(w);
  GameObject* g = Node(w, M::kPathPlatform, parent, {}, HeroPrefab::kLayerOneWay);
  Kinematic(g);
  // The standing box is on a child of the moving body, on the one-way layer like its parent, and
  // the platform component is given it through box2dchildren.
  GameObject* stand = Node(w, "Box", &g->transform(), {}, HeroPrefab::kLayerOneWay);
  auto* box = Box(stand, {M::kPlatformWidth, M::kPlatformHeight}, false, {0, -M::kPlatformHeight / 2});
  Girders(w, &g->transform());
  auto* move = g->AddComponent<MovePlatformOneWay>();
  // A default route between four tiles up and the starting point. A map's path or the test scene
  // replaces it.
  move->Path = {{0, 4 * LevelGeometry::kTile}, {0, 0}};
  move->WrapMode = MovePlatformOneWay::eMode::PingPong;
  move->MovingTime = 2;
  move->WaitingTime = 0.5f;
  move->box2dchildren = box;
  return g;
}

GameObject* BuildEndlessLift(World& w, Transform* parent) {
  World::BuildScope scope(w);
  GameObject* rig = Node(w, M::kEndlessLift, parent);
  // The markers sit just past both starts, so a lift never starts inside one.
  const float marker = PlatformMoveItem::kStartOffset + M::kPlatformHeight + kTile;
  // With a start offset of 450 the markers' centres lie 546 from the middle and their near edges
  // 514. A lift starting at -450 has its box down to -482, which leaves 32 units free before the
  // lower marker.
  for (float side : {1.0f, -1.0f}) {
    // The markers hang on the rig and not on the lift, so they stay where they are while the lift
    // travels between them.
    GameObject* m = Node(w, "ResetMovePlatform", &rig->transform(), {0, side * marker, 0}, M::kLayerAreas);
    m->tag = "ResetMovePlatform";
    Box(m, {kTile, kTile}, true);
  }
  GameObject* lift = Node(w, "Lift", &rig->transform(), {0, -PlatformMoveItem::kStartOffset, 0},
                          HeroPrefab::kLayerOneWay);
  Kinematic(lift);
  Box(lift, {M::kPlatformWidth, M::kPlatformHeight}, false, {0, -M::kPlatformHeight / 2});
  Girders(w, &lift->transform());
  // The component is on the lift, not on the rig that is returned, so code holding the rig has to
  // look for it among the children.
  lift->AddComponent<PlatformMoveItem>()->speed = M::kLiftSpeed;
  return rig;
}

GameObject* BuildSpring(World& w, Transform* parent) {
  World::BuildScope scope(w);
  GameObject* g = Node(w, M::kSpring, parent);
  // The box is 60 units square, 2 short of the tile on either side, and raised by half its height
  // so that its foot is on the origin.
  Box(g, {kTile - 4, kTile - 4}, false, {0, (kTile - 4) / 2});
  auto* spring = g->AddComponent<SpringBoxJump>();
  // Both looks sit in the same place, so one of them has to be off at the start: the spring begins
  // open, with the pressed picture hidden.
  spring->Open = &Picture(w, &g->transform(), "spring_open", {}, kOrderThing)->gameObject();
  GameObject* pressed = &Picture(w, &g->transform(), "spring_closed", {}, kOrderThing)->gameObject();
  pressed->SetActive(false);
  spring->Close = pressed;
  spring->Impulse = M::kSpringImpulse;
  spring->audioSpringDown = SoundBank::Get("spring_down");
  spring->audioSpringJump = SoundBank::Get("spring_up");
  return g;
}

GameObject* BuildCloudGroup(World& w, Transform* parent) {
  World::BuildScope scope(w);
  GameObject* group = Node(w, M::kCloudGroup, parent);
  GameObject* band = Node(w, "CloudBand", &group->transform(), {0, M::kCloudBand, 0});
  // Four clouds spread over the 1720 units each one jumps, so one is always about in view.
  const float heights[] = {60, 150, 20, 190};
  for (int i = 0; i < 4; ++i) {
    // The clouds start at 0, 430, 860 and 1290. A jump of 1720 puts the first one 430 past the
    // last, so the even spacing is kept.
    GameObject* c = Node(w, "Cloud", &band->transform(), {i * Cloud::kJumpAhead / 4, heights[i], 0}, M::kLayerAreas);
    Kinematic(c);
    // A trigger, so that a cloud blocks nothing; the offset of 30 puts the lower edge of the box
    // on the cloud's origin.
    Box(c, {128, 60}, true, {0, 30});
    auto* r = c->AddComponent<SpriteRenderer>();
    r->sprite = SpriteLibrary::Find("cloud");
    r->sortingOrder = kOrderCloud;
    c->AddComponent<Cloud>();
  }
  return group;
}

GameObject* BuildBackdrop(World& w, Transform* parent) {
  World::BuildScope scope(w);
  GameObject* group = Node(w, M::kBackdrop, parent);
  auto* setting = group->AddComponent<BackgroundSetting>();
  Transform* panels[3];
  for (int i = 0; i < 3; ++i) {
    GameObject* p = Node(w, "Panel" + std::to_string(i + 1), &group->transform(),
                         {i * BackgroundSetting::kPanelWidth, 0, 0}, M::kLayerAreas);
    // The clean-up area meets a panel at its right edge, once the whole panel is behind the view.
    Box(p, {kTile, 8 * 720}, true, {BackgroundSetting::kPanelWidth - kTile / 2, 0});
    // Five pictures at 0, 256 and so on up to 1024 make a row of 1280 units.
    for (int x = 0; x < 5; ++x) Picture(w, &p->transform(), "far_hills", {x * 256.0f, 0, 0}, kOrderFar);
    p->AddComponent<BackgroundEvent>();
    panels[i] = &p->transform();
  }
  // The panels are handed over from left to right, bg1 being the one at the group's origin.
  setting->bg1 = panels[0];
  setting->bg2 = panels[1];
  setting->bg3 = panels[2];
  return group;
}

GameObject* BuildSleepingEnemyMarker(World& w, Transform* parent) {
  World::BuildScope scope(w);
  GameObject* g = Node(w, M::kSleepingEnemyMarker, parent, {}, M::kLayerAreas);
  // The marker's Enemy is still empty here. SleepingEnemy fills it for a map, and the test scene
  // does so by hand.
  Box(g, {kTile, kTile}, true);
  g->AddComponent<CheckShowEnemy>();
  return g;
}

GameObject* BuildDemoMarker(World& w, Transform* parent) {
  World::BuildScope scope(w);
  GameObject* g = Node(w, M::kDemoMarker, parent, {}, M::kLayerAreas);
  Box(g, {kTile, kTile}, true, {0, kTile / 2});
  auto* r = g->AddComponent<SpriteRenderer>();
  r->sprite = SpriteLibrary::Find("demo_sign");
  // This comes to -1, behind the springs and lifts, which are drawn at 1.
  r->sortingOrder = kOrderThing - 2;
  g->AddComponent<CheckDemo>();
  return g;
}

using B = PrefabBinder;

// The sleeping-enemy marker keeps the enemy it names (by its id) switched off until the view reaches it.
bool SleepingEnemy(GameObject* g, const LevelMap& map, const LevelMap::Object& o, const B::Built& built,
                   std::string& error) {
  const auto* p = o.Find("enemy");
  const std::string where = map.file + ": " + o.Describe() + ": property \"enemy\": ";
  // A missing property, a value that is not a whole number and an unknown id all end as a null
  // target, and the value is not read as an int before its type has been checked.
  const LevelMap::Object* target = p && p->value.is_number_integer() ? map.FindObject(p->value.get<int>()) : nullptr;
  const B::Kind* kind = target ? B::Find(target->type) : nullptr;
  // The target's kind must be marked as a sleeper, so an id that names, say, a spring is refused
  // with the same message.
  if (!kind || !kind->sleeper) {
    error = where + "must name an enemy of the map by its id";
    return false;
  }
  // Without an object only the property is checked: the answer is given before the enemy is asked
  // for.
  if (!g) return true;
  GameObject* enemy = built(target->id);
  auto* marker = g->GetComponent<CheckShowEnemy>();
  if (!enemy || !marker) {
    error = where + "the enemy or the marker was not built";
    return false;
  }
  // The enemy is switched off only after both it and the marker have been found, so the error path
  // above leaves it as it was.
  marker->Enemy = enemy;
  enemy->SetActive(false);
  return true;
}
}  // namespace

// Platforms' boxes are drawn as the platform (its top edge is where it is stood on), a lift's as its
// shaft, a spring or a sign stands on its box's bottom edge.
void MechanismPrefabs::Register() {
  // The art comes first because the builders registered below look their sprites up by name.
  LoadAssets();
  using P = MovePlatformOneWay::eMode;
  // The route is not a plain member: "path" is declared as a reference to another object of the
  // map, and the finish step deals with it.
  B::Add({.type = "MovePlatformOneWay",
          .prefab = kPathPlatform,
          .build = BuildPathPlatform,
          .anchor = B::Anchor::Top,
          .fields = {B::Member("MovingTime", &MovePlatformOneWay::MovingTime),
                     B::Member("WaitingTime", &MovePlatformOneWay::WaitingTime),
                     B::Member("isDelay", &MovePlatformOneWay::isDelay),
                     B::Member("TimeDelay", &MovePlatformOneWay::TimeDelay),
                     B::Enum("WrapMode", &MovePlatformOneWay::WrapMode,
                             {{"None", P::None},
                              {"Loop", P::Loop},
                              {"PingPong", P::PingPong},
                              {"OneWayUp", P::OneWayUp},
                              {"OneWayDown", P::OneWayDown}}),
                     B::Marker("path", "object")},
          .finish = B::FollowPath<MovePlatformOneWay>,
          .stage = kTestScene});
  using L = PlatformMoveItem::StatePlatform;
  // The members bound here belong to the component on the rig's child, not to the rig itself.
  B::Add({.type = "PlatformMoveItem",
          .prefab = kEndlessLift,
          .build = BuildEndlessLift,
          .fields = {B::Member("speed", &PlatformMoveItem::speed),
                     B::Enum("estate", &PlatformMoveItem::estate, {{"Up", L::Up}, {"Down", L::Down}})},
          .stage = kTestScene});
  B::Add({.type = "SpringBoxJump",
          .prefab = kSpring,
          .build = BuildSpring,
          .anchor = B::Anchor::Bottom,
          .fields = {B::Member("Impulse", &SpringBoxJump::Impulse)},
          .stage = kTestScene});
  B::Add({.type = "CheckShowEnemy",
          .prefab = kSleepingEnemyMarker,
          .build = BuildSleepingEnemyMarker,
          .fields = {B::Marker("enemy", "object")},
          .finish = SleepingEnemy,
          .stage = kTestScene});
  B::Add({.type = "CheckDemo",
          .prefab = kDemoMarker,
          .build = BuildDemoMarker,
          .anchor = B::Anchor::Bottom,
          .stage = kTestScene});
  // These two get no row in the table of kinds; they are made by prefab name, as the test scene
  // does through Put.
  SceneRegistry::RegisterPrefab(kCloudGroup, BuildCloudGroup);
  SceneRegistry::RegisterPrefab(kBackdrop, BuildBackdrop);
}

// ---- The test scene ----

namespace {
constexpr int kWidth = 90;  // tiles
constexpr int kAbove = 12;  // rows above the ground line
constexpr float kWorldTile = LevelGeometry::kTile;

// Gives the middle of a column and the lower edge of a row: tile 8, row 0 is at (544, 0). Things
// that stand on their origin therefore stand on the ground at row 0.
Vector3 At(float tileX, float row) { return {(tileX + 0.5f) * kTile, row * kTile, 0}; }

// A prefab that yields no object comes back as null, without being placed.
GameObject* Put(World& w, Transform* root, const char* prefab, float tileX, float row) {
  GameObject* g = w.Instantiate(prefab, root);
  if (g) g->transform().setLocalPosition(At(tileX, row));
  return g;
}

}  // namespace

void MechanismPrefabs::RegisterTestScene() {
  SceneRegistry::RegisterScene(kTestScene, kTestSceneIndex, BuildTestScene);
}

bool MechanismPrefabs::BuildTestScene(World& world) {
  TestStage::Options look;
  look.followFreezeRotation = true;
  TestStage stage(world, kWidth, kAbove, 2, look);
  Transform* root = stage.root();

  // Ground with a wide pit that a path platform ferries the hero over, a high ledge that the spring
  // and the up lift reach, and the two ends.
  TileSketch& map = stage.map();
  // The two stretches of ground leave columns 24 to 33 open, a pit ten tiles wide.
  map.Fill(0, 23, -2, -1, LevelGeometry::kGround);
  map.Fill(34, kWidth - 1, -2, -1, LevelGeometry::kGround);
  map.Fill(0, 0, 0, kAbove - 1, LevelGeometry::kBox);
  map.Fill(kWidth - 1, kWidth - 1, 0, kAbove - 1, LevelGeometry::kBox);
  // The ledge fills row 6, so the hero stands on it at row 7.
  map.Fill(46, 51, 6, 6, LevelGeometry::kBox);
  stage.BuildTiles();

  // A spring with a one-way floor above it to be thrown through and land on, and a tilted one.
  Put(world, root, kSpring, 8, 0);
  {
    GameObject* floor = Node(world, "OneWayFloor", root, {8.5f * kTile, 5.75f * kTile, 0}, HeroPrefab::kLayerOneWay);
    // Centred at 5.75 tiles and half a tile high, the box has its top at row 6, level with the
    // tops of the girders drawn below.
    Box(floor, {4 * kTile, kTile / 2}, false);
    for (int i = 0; i < 4; ++i) Picture(world, root, "lift_piece", {(6.5f + i) * kTile, 6 * kTile, 0}, kOrderThing);
  }
  // Turned about its foot: lifted so that its lower corner stays out of the ground.
  Put(world, root, kSpring, 14, 0.18f)->transform().setLocalRotation(-20);

  // Across the pit and back, and an up-only platform beside it.
  if (GameObject* p = Put(world, root, kPathPlatform, 22, 0)) {
    auto* move = p->GetComponent<MovePlatformOneWay>();
    // At rest the platform covers columns 21 to 23, the last of the left bank. Ten tiles on it
    // covers 31 to 33 and meets the right bank at 34, its top level with the ground at both ends.
    move->Path = {{10 * kWorldTile, 0}, {0, 0}};
    move->MovingTime = 3;
  }
  if (GameObject* p = Put(world, root, kPathPlatform, 38, 0)) {
    auto* move = p->GetComponent<MovePlatformOneWay>();
    move->Path = {{0, 0}, {0, 6 * kWorldTile}};
    move->WrapMode = MovePlatformOneWay::eMode::OneWayUp;
    move->MovingTime = 2.5f;
  }
  // Endless lifts up beside the ledge and down after it.
  Put(world, root, kEndlessLift, 44, 6);
  if (GameObject* lift = Put(world, root, kEndlessLift, 55, 6))
    lift->GetComponentInChildren<PlatformMoveItem>()->estate = PlatformMoveItem::StatePlatform::Down;

  // A walker asleep until the view reaches it, and a hint sign that hides once the view passes.
  GameObject* walker = EnemyPrefabs::Spawn(world, EnemyPrefabs::kTrundless, root, {66.5f * kTile, 0.5f * kTile});
  // Done by hand here, as SleepingEnemy does it for a map: the walker is switched off and the
  // marker on the same spot is told about it.
  walker->SetActive(false);
  if (GameObject* m = Put(world, root, kSleepingEnemyMarker, 66, 0)) m->GetComponent<CheckShowEnemy>()->Enemy = walker;
  Put(world, root, kDemoMarker, 4, 0);

  GameObject* clouds = Put(world, root, kCloudGroup, 2, 0);
  GameObject* backdrop = Put(world, root, kBackdrop, -10.5f, 0);  // 800 behind the hero

  if (!stage.AddHero().hero) return false;
  stage.AddViewEdges();
  // The area rides on the left edge of the view, one tile wide and 0.32 taller than the view at
  // top and bottom, so it meets what the view has passed.
  stage.FollowArea("CheckEndBox", {-CameraFollow::kViewWidth / 2, 0}, {0.16f, CameraFollow::kViewHeight + 0.64f});

  // The controller is available only from here on, which is why the clouds and the backdrop are
  // linked to it last.
  ControlManager* level = stage.Finish("overworld");
  if (!level) return false;
  level->tranBackground = &backdrop->transform();
  level->groupcloud = &clouds->transform();
  return true;
}
