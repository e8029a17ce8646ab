#include "scenes/BlockPrefabs.h"

#include <string>

#include "core/ControlManager.h"
#include "engine/GameObject.h"
#include "engine/SceneRegistry.h"
#include "engine/World.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/audio/SoundBank.h"
#include "engine/kit/KitRectCollider.h"
#include "engine/kit/LevelGeometry.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/DataRoot.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "level_objects/BoxHiden.h"
#include "level_objects/BoxHidenCheck.h"
#include "level_objects/BoxQuestionHidenCheck.h"
#include "level_objects/Boxquestion.h"
#include "level_objects/CheckBoxBrick.h"
#include "level_objects/CheckBoxMultiCoin.h"
#include "level_objects/CheckHidenItem.h"
#include "level_objects/CheckShowBoxBrick.h"
#include "level_objects/Coin.h"
#include "level_objects/EffBrokenBrick.h"
#include "level_objects/FlowerItem.h"
#include "level_objects/GreenMushroom.h"
#include "level_objects/MushroomItem.h"
#include "level_objects/RedMushroom.h"
#include "level_objects/StarItem.h"
#include "scenes/EnemyPrefabs.h"
#include "scenes/HeroPrefab.h"
#include "scenes/PrefabBinder.h"
#include "scenes/TestStage.h"
#include "scenes/TileSketch.h"

namespace {
constexpr float kTile = BlockPrefabs::kTile;
constexpr float kHalf = kTile / 2;

// Drawing order: power-ups rise from behind their block; pieces fly in front of everything but the hero.
constexpr int kOrderItem = 0;
constexpr int kOrderBlock = 1;
constexpr int kOrderCoin = 1;
constexpr int kOrderPiece = 3;

// The bump sensor: the top of the block and a little over half a tile above it, so that a walker's
// feet and a coin resting there are inside.
constexpr float kSensorBottom = kHalf - 4, kSensorTop = kHalf + 24;
// Mushrooms: the kit box inside the picture, the contact area a little wider so that it meets walls.
constexpr float kMushroomKitWidth = 56, kMushroomKitHeight = 60;
constexpr float kMushroomAreaWidth = 60, kMushroomAreaHeight = 62;
// A mushroom's pace comes from its walking impulse against its drag: about 3 tiles a second.
constexpr float kMushroomMass = 0.05f, kMushroomDrag = 4;

GameObject* Node(World& w, const std::string& name, Transform* parent, const std::string& tag = {},
                 Vector3 at = {0, 0, 0}) {
  GameObject* g = w.CreateObject(name, parent);
  if (!tag.empty()) g->tag = tag;
  g->setLayer(BlockPrefabs::kLayer);
  g->transform().setLocalPosition(at);
  return g;
}

SpriteRenderer* Picture(GameObject* g, const char* sprite, int order) {
  auto* r = g->AddComponent<SpriteRenderer>();
  r->sprite = SpriteLibrary::Find(sprite);
  r->sortingOrder = order;
  return r;
}

BoxCollider2D* Box(GameObject* g, Vector2 size, bool trigger, Vector2 offset = {0, 0}) {
  auto* b = g->AddComponent<BoxCollider2D>();
  b->setSize(size);
  b->setOffset(offset);
  b->setTrigger(trigger);
  return b;
}

Animator* Animate(GameObject* g, const char* set) { return g->AddComponent<Animator>(AnimationLibrary::Find(set)); }

void LoadAssets() {
  static bool loaded = false;
  if (loaded) return;
  loaded = true;
  SpriteLibrary::LoadDirectory(DataPath("art"));
  AnimationLibrary::LoadDirectory(DataPath("anim"));
}

// ---- Power-ups and coins ----

// The kit box a mushroom walks the level with, inside its picture.
KitRectCollider* MushroomKit(GameObject* g) {
  auto* kit = g->AddComponent<KitRectCollider>();
  kit->Size = {kMushroomKitWidth, kMushroomKitHeight};
  kit->Offset = {0, kMushroomKitHeight / 2};
  kit->SkinLeftWidth = kit->SkinRightWidth = kit->SkinTopWidth = kit->SkinBottomWidth = 8;
  kit->LeftCheckPoints = kit->RightCheckPoints = kit->TopCheckPoints = kit->BottomCheckPoints = 3;
  kit->LayerCollision = HeroPrefab::kHeroSolids;
  kit->OneWayCollisionDown = HeroPrefab::Bit(HeroPrefab::kLayerOneWay);
  return kit;
}

template <class Kind>
GameObject* Mushroom(World& w, Transform* parent, const char* name, const char* sprite, const char* set) {
  GameObject* g = Node(w, name, parent, name);
  // Facing left walks right, out of the block towards the way the level goes.
  g->transform().setLocalScale({-1, 1, 1});
  auto* body = g->AddComponent<Body2D>();
  body->setKinematic(true);
  body->setFreezeRotation(true);
  body->setMass(kMushroomMass);
  body->setDrag(kMushroomDrag);
  Box(g, {kMushroomAreaWidth, kMushroomAreaHeight}, true, {0, kMushroomAreaHeight / 2})->setEnabled(false);
  MushroomKit(g)->setEnabled(false);
  Picture(g, sprite, kOrderItem);
  Animate(g, set);
  g->AddComponent<Kind>();
  return g;
}

// ownBody false: the item's area rides on a body above it.
template <class Kind>
GameObject* Standing(World& w, Transform* parent, const char* name, const char* tag, const char* sprite,
                     const char* set, bool ownBody = true) {
  GameObject* g = Node(w, name, parent, tag);
  if (ownBody) g->AddComponent<Body2D>()->setKinematic(true);
  Box(g, {56, 56}, true, {0, 28})->setEnabled(false);
  Picture(g, sprite, kOrderItem);
  Animate(g, set);
  g->AddComponent<Kind>();
  return g;
}

// The shop's flower and star, made above the hero, come down to him: a carrier with a mushroom's body
// and kit falls onto what is solid, and the item rises in it as out of a block, from a tile below its
// foot so that it ends standing where the carrier stands.
template <class Kind>
GameObject* Falling(World& w, Transform* parent, const char* name, const char* item, const char* tag,
                    const char* sprite, const char* set) {
  GameObject* g = Node(w, name, parent);
  auto* body = g->AddComponent<Body2D>();
  body->setFreezeRotation(true);
  body->setMass(kMushroomMass);
  MushroomKit(g);
  Standing<Kind>(w, &g->transform(), item, tag, sprite, set, false)->transform().setLocalPosition({0, -kTile, 0});
  return g;
}

GameObject* BuildRedMushroom(World& w, Transform* parent) {
  return Mushroom<RedMushroom>(w, parent, BlockPrefabs::kRedMushroom, "mushroom_red", "item_red_mushroom");
}
GameObject* BuildGreenMushroom(World& w, Transform* parent) {
  return Mushroom<GreenMushroom>(w, parent, BlockPrefabs::kGreenMushroom, "mushroom_green", "item_green_mushroom");
}
GameObject* BuildFlower(World& w, Transform* parent) {
  return Standing<FlowerItem>(w, parent, BlockPrefabs::kFlower, "Flower", "fire_flower_0", "item_flower");
}
GameObject* BuildStar(World& w, Transform* parent) {
  return Standing<StarItem>(w, parent, BlockPrefabs::kStar, "Star", "star_0", "item_star");
}

GameObject* BuildCoin(World& w, Transform* parent) {
  GameObject* g = Node(w, BlockPrefabs::kCoin, parent, "Coin");
  Box(g, {32, 48}, true);
  Picture(g, "coin_0", kOrderCoin);
  Animate(g, "item_coin");
  g->AddComponent<Coin>();
  return g;
}

// A power-up inside a block: hidden behind it, off until the block releases it.
GameObject* Inside(GameObject* item) {
  item->transform().setLocalPosition({0, -kHalf, 0});
  item->SetActive(false);
  return item;
}

// ---- Blocks ----

// The strip along a block's top that tells mushrooms and ledge-wary walkers they are on a block.
void TopCheck(World& w, Transform* block) {
  Box(Node(w, "TopCheck", block, "BoxCheck", {0, kHalf, 0}), {kTile, 8}, true);
}

GameObject* Sensor(World& w, Transform* block) {
  GameObject* g = Node(w, "CheckMushroom", block, "CheckMushroom");
  // Kinematic, so that it also meets coins and blocks that stand still.
  g->AddComponent<Body2D>()->setKinematic(true);
  Box(g, {kTile, kSensorTop - kSensorBottom}, true, {0, (kSensorTop + kSensorBottom) / 2});
  g->SetActive(false);
  return g;
}

struct Released {
  GameObject *red, *green, *flower, *star;
};
Released PowerUps(World& w, Transform* block) {
  return {Inside(BuildRedMushroom(w, block)), Inside(BuildGreenMushroom(w, block)), Inside(BuildFlower(w, block)),
          Inside(BuildStar(w, block))};
}

// The block object: picture, animator and the solid box the hero stands on and knocks his head on.
GameObject* BlockObject(World& w, Transform* parent, const char* name, const char* tag, const char* sprite,
                        const char* set) {
  GameObject* g = Node(w, name, parent, tag);
  Picture(g, sprite, kOrderBlock);
  Animate(g, set);
  Box(g, {kTile, kTile}, false);
  return g;
}

GameObject* BumpArea(World& w, Transform* block) {
  GameObject* g = Node(w, "Check", block);
  Box(g, {kTile, kTile}, true);
  return g;
}

GameObject* BuildQuestionBlock(World& w, Transform* parent) {
  World::BuildScope scope(w);
  GameObject* block = BlockObject(w, parent, BlockPrefabs::kQuestionBlock, "BoxQuest", "question_block_0",
                                  "block_question");
  Transform* t = &block->transform();
  auto* q = BumpArea(w, t)->AddComponent<Boxquestion>();
  TopCheck(w, t);
  q->CheckMushroom = Sensor(w, t);
  const Released items = PowerUps(w, t);
  q->redmushRoom = items.red;
  q->greenmushRoom = items.green;
  q->FlowerItem = items.flower;
  q->StarItem = items.star;
  return block;
}

GameObject* BuildBrick(World& w, Transform* parent) {
  World::BuildScope scope(w);
  GameObject* block = BlockObject(w, parent, BlockPrefabs::kBrick, "BoxCheck", "brick", "block_brick");
  Transform* t = &block->transform();
  auto* b = BumpArea(w, t)->AddComponent<CheckBoxBrick>();
  b->spritop = block->GetComponent<SpriteRenderer>();
  b->soundBoxbrick = SoundBank::Get("brick");
  TopCheck(w, t);
  b->CheckMushroom = Sensor(w, t);
  return block;
}

GameObject* BuildItemBrick(World& w, Transform* parent) {
  World::BuildScope scope(w);
  GameObject* block = BlockObject(w, parent, BlockPrefabs::kItemBrick, "BoxCheck", "brick", "block_brick");
  block->AddComponent<CheckBoxMultiCoin>();
  Transform* t = &block->transform();
  auto* b = BumpArea(w, t)->AddComponent<BoxHidenCheck>();
  b->Topsprite = block->GetComponent<SpriteRenderer>();
  b->spritechange = SpriteLibrary::Find("question_block_used");
  TopCheck(w, t);
  b->CheckMushroom = Sensor(w, t);
  const Released items = PowerUps(w, t);
  b->Redmushroom = items.red;
  b->Greenmushroom = items.green;
  b->Flower = items.flower;
  b->Star = items.star;
  return block;
}

GameObject* BuildHiddenBlock(World& w, Transform* parent) {
  World::BuildScope scope(w);
  GameObject* group = Node(w, BlockPrefabs::kHiddenBlock, parent);
  group->AddComponent<BoxHiden>();
  Transform* t = &group->transform();
  GameObject* check = Node(w, "Check", t);
  Box(check, {kTile, kTile}, true);
  auto* h = check->AddComponent<BoxQuestionHidenCheck>();
  GameObject* picture = Node(w, "Picture", t);
  Picture(picture, "question_block_used", kOrderBlock);
  picture->SetActive(false);
  GameObject* plane = Node(w, "Plane", t, "BoxCheck");
  Box(plane, {kTile, kTile}, false);
  TopCheck(w, &plane->transform());
  plane->SetActive(false);
  h->spritop = picture;
  h->spTopPlane = plane;
  const Released items = PowerUps(w, t);
  h->redmushRoom = items.red;
  h->greenmushRoom = items.green;
  h->FlowerItem = items.flower;
  h->StarItem = items.star;
  return group;
}

// Two blocks stacked, shown when the activation area reaches them; the origin is the lower one's centre.
GameObject* BuildShowBlock(World& w, Transform* parent) {
  World::BuildScope scope(w);
  GameObject* g = Node(w, BlockPrefabs::kShowBlock, parent);
  Box(g, {kTile, 2 * kTile}, true, {0, kHalf});
  Animate(g, "block_brick");
  auto* s = g->AddComponent<CheckShowBoxBrick>();
  Transform* t = &g->transform();
  GameObject* top = Node(w, "Top", t, {}, {0, kTile, 0});
  Picture(top, "hard_block", kOrderBlock);
  GameObject* bottom = Node(w, "Bottom", t);
  Picture(bottom, "hard_block", kOrderBlock);
  GameObject* plane = Node(w, "Plane", t, "BoxCheck");
  Box(plane, {kTile, 2 * kTile}, false, {0, kHalf});
  for (GameObject* part : {top, bottom, plane}) part->SetActive(false);
  s->sptop = top;
  s->bottom = bottom;
  s->sptopplane = plane;
  return g;
}

GameObject* BuildClearArea(World& w, Transform* parent) {
  GameObject* g = Node(w, BlockPrefabs::kClearArea, parent);
  // Kinematic, so that it meets blocks and coins, which stand still.
  g->AddComponent<Body2D>()->setKinematic(true);
  Box(g, {kTile, kTile}, true);
  g->AddComponent<CheckHidenItem>();
  return g;
}

GameObject* BuildBrickBreak(World& w, Transform* parent) {
  World::BuildScope scope(w);
  GameObject* g = Node(w, BlockPrefabs::kBrickBreak, parent);
  auto* e = g->AddComponent<EffBrokenBrick>();
  auto piece = [&](const char* name, bool mirrored) {
    GameObject* p = Node(w, name, &g->transform());
    auto* body = p->AddComponent<Body2D>();
    body->setFreezeRotation(true);
    body->setMass(0.02f);
    // Lighter than the world's pull, so the pieces fly about a tile high before they fall away.
    body->setGravityScale(0.3f);
    Picture(p, "brick_piece", kOrderPiece)->flipX = mirrored;
    return body;
  };
  e->topleft = piece("TopLeft", false);
  e->topright = piece("TopRight", true);
  e->bottomleft = piece("BottomLeft", false);
  e->bottomright = piece("BottomRight", true);
  g->SetActive(false);
  return g;
}
}  // namespace

void BlockPrefabs::Register() {
  using B = PrefabBinder;
  LoadAssets();
  using Q = Boxquestion::IsItem;
  B::Add({.type = "Boxquestion",
          .prefab = kQuestionBlock,
          .build = BuildQuestionBlock,
          .fields = {B::Member("EatScore", &Boxquestion::EatScore), B::Enum("ChooseItem", &Boxquestion::ChooseItem,
                                                                            {{"Mushroom", Q::Mushroom},
                                                                             {"GreenMushroom", Q::GreenMushroom},
                                                                             {"Star", Q::Star},
                                                                             {"Coin", Q::Coin}})},
          .draft = {{'?', "question_block_0", {}},
                    {'M', "question_block_0", {{"ChooseItem", "Mushroom"}}},
                    {'1', "question_block_0", {{"ChooseItem", "GreenMushroom"}}},
                    {'*', "question_block_0", {{"ChooseItem", "Star"}}}},
          .stage = kTestScene});
  B::Add({.type = "CheckBoxBrick",
          .prefab = kBrick,
          .build = BuildBrick,
          .fields = {B::Member("EatScore", &CheckBoxBrick::EatScore)},
          .draft = {{'B', "brick", {}}},
          .stage = kTestScene});
  using H = BoxHidenCheck::IsItem;
  B::Add({.type = "BoxHidenCheck",
          .prefab = kItemBrick,
          .build = BuildItemBrick,
          .fields = {B::Member("GetNumerCoin", &BoxHidenCheck::GetNumerCoin),
                     B::Member("EatScore", &BoxHidenCheck::EatScore),
                     B::Enum("IschooseItem", &BoxHidenCheck::IschooseItem,
                             {{"Coin", H::Coin},
                              {"Mushroom", H::Mushroom},
                              {"Greenmushroom", H::Greenmushroom},
                              {"Star", H::Star}})},
          .draft = {{'C', "brick", {{"GetNumerCoin", 5}}}},
          .stage = kTestScene});
  using I = BoxQuestionHidenCheck::IsItem;
  B::Add({.type = "BoxQuestionHidenCheck",
          .prefab = kHiddenBlock,
          .build = BuildHiddenBlock,
          .fields = {B::Enum(
              "ChooseItem", &BoxQuestionHidenCheck::ChooseItem,
              {{"Mushroom", I::Mushroom}, {"GreenMushroom", I::GreenMushroom}, {"Star", I::Star}, {"Coin", I::Coin}})},
          .draft = {{'i', "question_block_used", {}}},
          .stage = kTestScene});
  B::Add({.type = "CheckShowBoxBrick",
          .prefab = kShowBlock,
          .build = BuildShowBlock,
          .draft = {{'x', "hard_block", {}}},
          .stage = kTestScene});
  B::Add({.type = "CheckHidenItem", .prefab = kClearArea, .build = BuildClearArea});
  B::Add({.type = kCoin, .build = BuildCoin, .draft = {{'o', "coin_0", {}}}, .stage = kTestScene});
  // The red mushroom, the flower and the star come out of the test scene's blocks; none stands there.
  B::Add(
      {.type = kRedMushroom, .build = BuildRedMushroom, .fields = {B::Member("WalkSpeed", &MushroomItem::WalkSpeed)}});
  B::Add({.type = kGreenMushroom,
          .build = BuildGreenMushroom,
          .fields = {B::Member("WalkSpeed", &MushroomItem::WalkSpeed)},
          .stage = kTestScene});
  B::Add({.type = kFlower, .build = BuildFlower});
  B::Add({.type = kStar, .build = BuildStar});
  SceneRegistry::RegisterPrefab(kBrickBreak, BuildBrickBreak);
  SceneRegistry::RegisterPrefab(kFallingFlower, [](World& w, Transform* parent) {
    return Falling<FlowerItem>(w, parent, kFallingFlower, kFlower, "Flower", "fire_flower_0", "item_flower");
  });
  SceneRegistry::RegisterPrefab(kFallingStar, [](World& w, Transform* parent) {
    return Falling<StarItem>(w, parent, kFallingStar, kStar, "Star", "star_0", "item_star");
  });
}

void BlockPrefabs::AddBrickEffects(World& world, ControlManager& level, Transform* parent, int count) {
  for (int i = 0; i < count; ++i)
    if (GameObject* e = world.Instantiate(kBrickBreak, parent)) level.listeffBrick.push_back(e);
}

// ---- The test scene ----

namespace {
constexpr int kSceneWidth = 60;  // tiles
constexpr int kSceneAbove = 11;  // rows above the ground line
constexpr float kWorldTile = LevelGeometry::kTile;

Vector3 At(float tileX, float row) { return {(tileX + 0.5f) * kTile, (row + 0.5f) * kTile, 0}; }

GameObject* Put(World& w, Transform* root, const char* prefab, float tileX, float row) {
  GameObject* g = w.Instantiate(prefab, root);
  if (g) g->transform().setLocalPosition(At(tileX, row));
  return g;
}
}  // namespace

void BlockPrefabs::RegisterTestScene() { SceneRegistry::RegisterScene(kTestScene, kTestSceneIndex, BuildTestScene); }

bool BlockPrefabs::BuildTestScene(World& world) {
  TestStage::Options look;
  look.viewX = 2.5f * kWorldTile;
  TestStage stage(world, kSceneWidth, kSceneAbove, 2, look);
  Transform* root = stage.root();

  // Ground, the two ends, and a low wall for mushrooms to turn at.
  TileSketch& map = stage.map();
  map.Fill(0, kSceneWidth - 1, -2, -1, LevelGeometry::kGround);
  map.Fill(0, 0, 0, kSceneAbove - 1, LevelGeometry::kBox);
  map.Fill(kSceneWidth - 1, kSceneWidth - 1, 0, kSceneAbove - 1, LevelGeometry::kBox);
  map.Fill(52, 52, 0, 1, LevelGeometry::kBox);
  stage.BuildTiles();

  // Question blocks: a coin, the growth mushroom (the flower for a big hero), the heart, the star.
  const Boxquestion::IsItem questions[] = {Boxquestion::IsItem::Coin, Boxquestion::IsItem::Mushroom,
                                           Boxquestion::IsItem::GreenMushroom, Boxquestion::IsItem::Star};
  for (int i = 0; i < 4; ++i)
    if (GameObject* q = Put(world, root, kQuestionBlock, 4.0f + 2 * i, 3))
      q->GetComponentInChildren<Boxquestion>(true)->ChooseItem = questions[i];
  // Bricks with a coin lying on one and a walker patrolling them: a bump from below takes the coin
  // and knocks the walker out.
  for (int x = 13; x <= 16; ++x) Put(world, root, kBrick, static_cast<float>(x), 3);
  Put(world, root, kCoin, 13, 4);
  EnemyPrefabs::Spawn(world, EnemyPrefabs::kTrundlesUnDrop, root, {15.5f * kTile, 4.5f * kTile + 1});
  // Bricks that hold five coins, none, the growth mushroom and the star.
  struct Held {
    BoxHidenCheck::IsItem item;
    int coins;
  };
  const Held held[] = {{BoxHidenCheck::IsItem::Coin, 5},
                       {BoxHidenCheck::IsItem::Coin, 0},
                       {BoxHidenCheck::IsItem::Mushroom, 0},
                       {BoxHidenCheck::IsItem::Star, 0}};
  for (int i = 0; i < 4; ++i)
    if (GameObject* b = Put(world, root, kItemBrick, 19.0f + 2 * i, 3)) {
      auto* c = b->GetComponentInChildren<BoxHidenCheck>(true);
      c->IschooseItem = held[i].item;
      c->GetNumerCoin = held[i].coins;
    }
  // Invisible blocks: a coin and the growth mushroom.
  Put(world, root, kHiddenBlock, 29, 3);
  if (GameObject* h = Put(world, root, kHiddenBlock, 31, 3))
    h->GetComponentInChildren<BoxQuestionHidenCheck>(true)->ChooseItem = BoxQuestionHidenCheck::IsItem::Mushroom;
  // A pillar that shows up as the view reaches it, and coins to take.
  Put(world, root, kShowBlock, 36, 0);
  for (int x = 40; x <= 43; ++x) Put(world, root, kCoin, static_cast<float>(x), 1);
  // A heart mushroom on the ground, to see one come up and walk.
  Put(world, root, kGreenMushroom, 47, 0)->transform().Translate({0, -0.5f * kWorldTile, 0});

  // The activation area runs ahead of the view's right edge: 720 units right of its centre, two
  // tiles wide and as tall as two views.
  stage.ViewArea("CheckEnableFirst", 10.25f, -11.25f, 2, 22.5f, true);

  if (!stage.AddHero().hero) return false;
  ControlManager* level = stage.Finish("overworld");
  if (!level) return false;
  AddBrickEffects(world, *level, root, 4);
  return true;
}
