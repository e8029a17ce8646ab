#include "scenes/HeroTestLevel.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/AudioControler.h"
#include "core/ControlManager.h"
#include "engine/GameObject.h"
#include "engine/SceneRegistry.h"
#include "engine/World.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Animator.h"
#include "engine/audio/SoundBank.h"
#include "engine/kit/CameraFollow.h"
#include "engine/kit/LevelGeometry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "player/EventPlayer.h"
#include "player/SmartPlatformController.h"
#include "scenes/HeroPrefab.h"
#include "scenes/LevelSkeleton.h"
#include "scenes/TileSketch.h"

namespace {
constexpr float kLayout = 64;  // a tile in the level root's layout units
constexpr float kLayoutToWorld = 1.0f / 400.0f;
constexpr int kWidth = 196;    // tiles
constexpr int kAbove = 12;     // rows above the ground line
constexpr int kBelow = 2;      // ground rows
constexpr float kTile = HeroTestLevel::kTile;


// Layout position of a tile's centre.
Vector3 Cell(float x, float y) { return {(x + 0.5f) * kLayout, (y + 0.5f) * kLayout, 0}; }

SpriteRenderer* Piece(World& world, Transform* root, const char* sprite, Vector3 at, int order = 0) {
  GameObject* g = world.CreateObject(sprite, root);
  g->transform().setLocalPosition(at);
  auto* r = g->AddComponent<SpriteRenderer>();
  r->sprite = SpriteLibrary::Find(sprite);
  r->sortingOrder = order;
  return r;
}

// A plain rectangle of colour, corner at (x, y) tiles, w x h tiles.
SpriteRenderer* Swatch(World& world, Transform* root, float x, float y, float w, float h, Color c, int order) {
  SpriteRenderer* r = Piece(world, root, "swatch", {x * kLayout, y * kLayout, 0}, order);
  r->transform().setLocalScale({w, h, 1});
  r->color = c;
  return r;
}

// A trigger area tagged for the hero, corner at (x, y) tiles, w x h tiles.
GameObject* Area(World& world, Transform* root, const std::string& tag, float x, float y, float w, float h,
                 int layer = 0) {
  GameObject* g = world.CreateObject(tag, root);
  g->tag = tag;
  g->setLayer(layer);
  g->transform().setLocalPosition({(x + w / 2) * kLayout, (y + h / 2) * kLayout, 0});
  auto* box = g->AddComponent<BoxCollider2D>();
  box->setTrigger(true);
  box->setSize({w * kLayout, h * kLayout});
  return g;
}

// A pickup: its trigger and a picture.
void Pickup(World& world, Transform* root, const std::string& tag, float x, float y, const char* sprite,
            Color tint = {255, 255, 255, 255}) {
  GameObject* g = Area(world, root, tag, x + 0.15f, y + 0.1f, 0.7f, 0.8f);
  SpriteRenderer* r = Piece(world, &g->transform(), sprite, {0, 0, 0}, 2);
  r->color = tint;
}

void DrawTiles(World& world, Transform* root, const TileSketch& map) {
  for (int x = 0; x < kWidth; ++x)
    for (int y = -kBelow; y < kAbove; ++y) {
      const uint8_t c = map.At(x, y);
      if (c == LevelGeometry::kGround) {
        Piece(world, root, map.At(x, y + 1) == LevelGeometry::kGround ? "ground_fill" : "ground_top", Cell(x, y));
      } else if (c == LevelGeometry::kBox) {
        Piece(world, root, y >= 0 && y <= 3 && x < 120 ? "hard_block" : "brick", Cell(x, y));
      }
    }
}

// A pipe standing on the ground, w tiles wide and h tall, drawn over its box tiles.
void Pipe(World& world, Transform* root, TileSketch& map, int x, int h) {
  map.Fill(x, x + 1, 0, h - 1, LevelGeometry::kBox);
  for (int y = 0; y < h; ++y) {
    const bool top = y == h - 1;
    Piece(world, root, top ? "pipe_top_left" : "pipe_body_left", Cell(x, y), 1);
    Piece(world, root, top ? "pipe_top_right" : "pipe_body_right", Cell(x + 1, y), 1);
  }
}

// A pipe lying on a room's floor with its mouth to the left.
void SidePipe(World& world, Transform* root, TileSketch& map, int x) {
  map.Fill(x, x + 1, 0, 1, LevelGeometry::kBox);
  for (int y = 0; y < 2; ++y) {
    Piece(world, root, "pipe_top_left", Cell(x, y), 1)->transform().setLocalRotation(90);
    Piece(world, root, "pipe_body_left", Cell(x + 1, y), 1)->transform().setLocalRotation(90);
  }
}

// The slope: a ground box turned to rise `rise` tiles over `run`, its top along the line, two tiles
// thick so that it covers the ground it stands on.
void Slope(World& world, Transform* root, float x0, float run, float rise) {
  GameObject* ground = world.CreateObject("Tile_Ground", root);
  ground->tag = "Tile_Ground";
  const float length = std::sqrt(run * run + rise * rise);
  const float angle = std::atan2(rise, run) / kDegToRad;
  const Vector2 along{run / length, rise / length}, normal{-rise / length, run / length};
  GameObject* g = world.CreateObject("Slope", &ground->transform());
  g->tag = "Tile_Ground";
  const Vector2 mid = Vector2{x0, 0} + along * (length / 2) - normal;
  g->transform().setLocalPosition({mid.x * kLayout, mid.y * kLayout, 0});
  g->transform().setLocalRotation(angle);
  g->AddComponent<BoxCollider2D>()->setSize({length * kLayout, 2 * kLayout});
  const int pieces = static_cast<int>(std::ceil(length));
  const float piece = length / static_cast<float>(pieces);
  for (int i = 0; i < pieces; ++i)
    for (int row = 0; row < 2; ++row) {
      const Vector2 at = Vector2{x0, 0} + along * (piece * (i + 0.5f)) - normal * (0.5f + row);
      SpriteRenderer* r = Piece(world, root, row == 0 ? "ground_top" : "ground_fill", {at.x * kLayout, at.y * kLayout, 0}, -1);
      r->transform().setLocalRotation(angle);
      r->transform().setLocalScale({piece, 1, 1});
    }
}

// The flag: a pole with five height markers and a cloth, its animator told when the flag drops.
void Flag(World& world, Transform* root, TileSketch& map, int x) {
  map.Fill(x, x, 0, 0, LevelGeometry::kBox);
  GameObject* flag = world.CreateObject("Flag", root);
  auto set = std::make_shared<AnimatorController>("herotest_flag");
  set->AddParameter("IsDrop", ParameterType::Bool);
  AnimationClip still;
  still.name = "still";
  still.length = 1;
  set->AddClip(still);
  set->AddState("Up", "still");
  set->AddState("Down", "still");
  set->AddTransition("Up", "Down", {"IsDrop"});
  flag->AddComponent<Animator>(set);
  // The cloth is the first child: it goes when the flag has slid down.
  Swatch(world, &flag->transform(), x - 0.4f, 8.2f, 0.9f, 0.7f, {60, 190, 80, 255}, 1);
  Swatch(world, root, x + 0.44f, 1, 0.12f, 8.8f, {230, 230, 236, 255}, 0);
  Piece(world, root, "coin_0", Cell(x, 9.8f), 1);
  const char* markers[] = {"Flag05", "Flag04", "Flag03", "Flag02", "Flag01"};
  for (int i = 0; i < 5; ++i) Area(world, &flag->transform(), markers[i], x + 0.25f, 1 + i * 1.8f, 0.5f, 1.8f);
}

void Castle(World& world, Transform* root, int x) {
  for (int cx = 0; cx < 5; ++cx)
    for (int cy = 0; cy < 3; ++cy)
      if (!(cx == 2 && cy < 2)) Piece(world, root, "brick", Cell(x + cx, cy), -1);
  for (int cx = 0; cx < 5; cx += 2) Piece(world, root, "brick", Cell(x + cx, 3), -1);
  Swatch(world, root, x + 2, 0, 1, 2, {30, 20, 30, 255}, -1);
  Area(world, root, "CastleNext", x + 2.3f, 0, 0.4f, 2);
}

// A room below the world's view: floor, ceiling and walls, dark behind.
void Room(World& world, Transform* root, TileSketch& map, int x0, int x1, int top, Color back) {
  map.Fill(x0, x1, -kBelow, -1, LevelGeometry::kGround);
  map.Fill(x0, x0, 0, top, LevelGeometry::kBox);
  map.Fill(x1, x1, 0, top, LevelGeometry::kBox);
  map.Fill(x0, x1, top, top, LevelGeometry::kBox);
  Swatch(world, root, x0, -kBelow, x1 - x0 + 1, top + kBelow + 1, back, -30);
}
}  // namespace

bool HeroTestLevel::Build(World& world) {
  HeroPrefab::Register();
  SpriteLibrary::LoadDirectory(BRICKLEAP_SOURCE_DIR "/data/art");

  GameObject* cam = world.CreateObject("Main Camera");
  auto* camera = cam->AddComponent<Camera>();
  camera->background = {108, 172, 248, 255};
  // Children of the camera are placed in layout units.
  cam->transform().setLocalScale({kLayoutToWorld, kLayoutToWorld, 1});
  cam->transform().setPosition({kStart.x + 1.2f, 0.72f, -10});

  GameObject* level = world.CreateObject("Level");
  level->transform().setLocalScale({kLayoutToWorld, kLayoutToWorld, 1});
  Transform* root = &level->transform();

  TileSketch map(kWidth, kAbove, kBelow, kLayout);
  map.Fill(0, 13, -kBelow, -1, LevelGeometry::kGround);
  map.Fill(17, 133, -kBelow, -1, LevelGeometry::kGround);
  map.Fill(0, 0, 0, 10, LevelGeometry::kBox);          // the left end
  map.Fill(42, 45, 3, 3, LevelGeometry::kBox);          // the low ceiling
  map.Fill(50, 50, 0, 3, LevelGeometry::kBox);          // the wall
  map.Fill(58, 61, 0, 1, LevelGeometry::kGround);       // the plateau the slope leads up to
  map.Fill(133, 133, 0, 10, LevelGeometry::kBox);       // the right end
  Pipe(world, root, map, 92, 2);
  Pipe(world, root, map, 98, 2);
  Pipe(world, root, map, 104, 3);
  Pipe(world, root, map, 110, 2);
  Room(world, root, map, 142, 162, 8, {26, 22, 40, 255});
  SidePipe(world, root, map, 159);
  Room(world, root, map, 172, 194, 10, {16, 40, 96, 255});
  SidePipe(world, root, map, 191);
  Flag(world, root, map, 118);
  Castle(world, root, 124);
  Slope(world, root, 54, 4, 2);

  LevelGeometry::Build(world, map.Grid(), root);
  DrawTiles(world, root, map);

  // The one-way floor: it holds from above only.
  {
    GameObject* floor = world.CreateObject("OneWayFloor", root);
    floor->setLayer(HeroPrefab::kLayerOneWay);
    floor->transform().setLocalPosition({88 * kLayout, 2.75f * kLayout, 0});
    floor->AddComponent<BoxCollider2D>()->setSize({4 * kLayout, 0.5f * kLayout});
    for (int i = 0; i < 4; ++i) Piece(world, root, "question_block_used", Cell(86 + i, 2.5f), 0)
        ->transform().setLocalScale({1, 0.5f, 1});
  }

  // A ladder up through the one-way floor.
  {
    Area(world, root, "Ladder", 86.6f, 0, 0.8f, 3.2f, HeroPrefab::kLayerLadder);
    for (int y = 0; y < 3; ++y)
      for (float rung = 0.2f; rung < 1; rung += 0.33f)
        Swatch(world, root, 86.6f, y + rung, 0.8f, 0.08f, {150, 96, 48, 255}, -2);
    Swatch(world, root, 86.6f, 0, 0.08f, 3.2f, {120, 72, 36, 255}, -2);
    Swatch(world, root, 87.32f, 0, 0.08f, 3.2f, {120, 72, 36, 255}, -2);
  }

  // Pickups and a hazard.
  for (int i = 0; i < 3; ++i) Pickup(world, root, "Coin", 64 + i, 1, "coin_0");
  Pickup(world, root, "coin50", 68, 1, "ui_icon_coin");
  Pickup(world, root, "RedMushroom", 70, 0, "ui_dot", {230, 60, 50, 255});
  Pickup(world, root, "Flower", 72, 0, "ui_icon_fire");
  Pickup(world, root, "Gorvak", 76, 0, "walker_walk_0", {255, 150, 150, 255});
  Pickup(world, root, "Star", 80, 1, "ui_icon_star");
  Pickup(world, root, "GreenMushroom", 82, 0, "ui_dot", {80, 210, 90, 255});
  Pickup(world, root, "RedMushroom", 95, 0, "ui_dot", {230, 60, 50, 255});
  for (int i = 0; i < 4; ++i) Pickup(world, root, "Coin", 146 + 2 * i, 2, "coin_0");
  for (int i = 0; i < 3; ++i) Pickup(world, root, "Coin", 178 + 3 * i, 5, "coin_0");

  // Pipe markers: stand on a down pipe's marker, or in front of a side pipe, and press down. They
  // reach down into the pipe, so the hero is on them all the way in.
  Area(world, root, "FlagPointInput", 92.25f, 0, 1.5f, 2.5f);
  Area(world, root, "FlagPointInput_Water", 104.25f, 0, 1.5f, 3.5f);
  Area(world, root, "FlagPointOutput", 158, 0, 3, 2);
  Area(world, root, "FlagPointOutput_02", 190, 0, 3, 2);
  Area(world, root, "Ground_Die", 0, -4, kWidth, 1);
  Area(world, root, "Water", 173, 0, 18, 9, HeroPrefab::kLayerWater);

  // The water room's looks, shown when the hero comes in through the water pipe.
  SpriteRenderer* overlay = Swatch(world, root, 173, 0, 21, 9, {60, 140, 255, 80}, 8);
  SpriteRenderer* surface = Swatch(world, root, 173, 9, 21, 0.15f, {200, 235, 255, 200}, 8);

  // The hero, then the level's frame around him.
  HeroPrefab::Parts hero = HeroPrefab::Build(world);
  if (!hero.hero) return false;
  hero.hero->transform().setPosition({kStart.x, kStart.y, 0});
  hero.control->_camera = cam;
  hero.life->layerWater = &overlay->gameObject();
  hero.life->TopWater = &surface->gameObject();
  overlay->gameObject().SetActive(false);
  surface->gameObject().SetActive(false);

  auto* follow = cam->AddComponent<CameraFollow>();
  follow->Target = hero.hero;
  follow->TargetOffset = {0, 0.3f};
  follow->SetBounds({0, -kBelow * kTile}, {kWidth * kTile, (kAbove - 0.75f) * kTile});

  LevelSkeleton::Options options;
  options.level = 1;
  options.hero = &hero.hero->transform();
  LevelSkeleton::Parts frame = LevelSkeleton::Build(world, options);
  ControlManager* cm = frame.level;
  cm->_Camera = &cam->transform();
  cm->audioBg = SoundBank::Get("overworld");
  cm->audioWater = SoundBank::Get("water");
  // Pipe n: where hero and camera go down to, and where they come out.
  const float camY = 5.6f * kTile;
  auto at = [](float x, float y) { return Vector3{x * kTile, y * kTile, 0}; };
  cm->ListFlagPointInput = {at(145, 5), at(175, 6)};
  cm->ListpostFlagCamera = {{152.5f * kTile, camY, -10}, {182 * kTile, camY, -10}};
  cm->ListFlagPointOutput = {at(99, 2), at(111, 2)};
  cm->ListpostFlagCameraOut = {{101 * kTile, camY, -10}, {113 * kTile, camY, -10}};
  return true;
}

void HeroTestLevel::Register() {
  SceneRegistry::RegisterScene(kScene, kBuildIndex, Build);
}
