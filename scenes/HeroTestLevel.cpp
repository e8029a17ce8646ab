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
#include "engine/platform/DataRoot.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "player/EventPlayer.h"
#include "player/SmartPlatformController.h"
#include "scenes/HeroPrefab.h"
#include "scenes/LevelPen.h"
#include "scenes/LevelSkeleton.h"
#include "scenes/TileSketch.h"

namespace {
constexpr float kLayout = 64;  // a tile in the level root's layout units
constexpr float kLayoutToWorld = 1.0f / 400.0f;
constexpr int kWidth = 196;  // tiles
constexpr int kAbove = 12;   // rows above the ground line
constexpr int kBelow = 2;    // ground rows

// The slope: a ground box turned to rise `rise` tiles over `run`, its top along the line, two tiles
// thick so that it covers the ground it stands on.
void Slope(World& world, const LevelPen& pen, Transform* root, float x0, float run, float rise) {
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
      SpriteRenderer* r = pen.Piece(row == 0 ? "ground_top" : "ground_fill", {at.x * kLayout, at.y * kLayout}, -1);
      r->transform().setLocalRotation(angle);
      r->transform().setLocalScale({piece, 1, 1});
    }
}

// The flag: a pole with five height markers and a cloth, its animator told when the flag drops.
void Flag(World& world, const LevelPen& pen, Transform* root, TileSketch& map, int x) {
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
  pen.Swatch(x - 0.4f, 8.2f, 0.9f, 0.7f, {60, 190, 80, 255}, 1, &flag->transform());
  pen.Swatch(x + 0.44f, 1, 0.12f, 8.8f, {230, 230, 236, 255}, 0);
  pen.Piece("coin_0", LevelPen::Cell(x, 9.8f), 1);
  const char* markers[] = {"Flag05", "Flag04", "Flag03", "Flag02", "Flag01"};
  for (int i = 0; i < 5; ++i)
    pen.AreaUnder(&flag->transform(), markers[i], x + 0.25f, 1 + i * 1.8f, 0.5f, 1.8f, 0, false);
}
}  // namespace

bool HeroTestLevel::Build(World& world) {
  HeroPrefab::Register();
  SpriteLibrary::LoadDirectory(DataPath("art"));

  GameObject* cam = world.CreateObject("Main Camera");
  auto* camera = cam->AddComponent<Camera>();
  camera->background = {108, 172, 248, 255};
  // Children of the camera are placed in layout units.
  cam->transform().setLocalScale({kLayoutToWorld, kLayoutToWorld, 1});
  cam->transform().setPosition({kStart.x + 1.2f, 0.72f, -10});

  GameObject* level = world.CreateObject("Level");
  level->transform().setLocalScale({kLayoutToWorld, kLayoutToWorld, 1});
  Transform* root = &level->transform();
  const LevelPen pen(world, root);
  const auto Cell = LevelPen::Cell;

  TileSketch map(kWidth, kAbove, kBelow, kLayout);
  map.Fill(0, 13, -kBelow, -1, LevelGeometry::kGround);
  map.Fill(17, 133, -kBelow, -1, LevelGeometry::kGround);
  map.Fill(0, 0, 0, 10, LevelGeometry::kBox);      // the left end
  map.Fill(42, 45, 3, 3, LevelGeometry::kBox);     // the low ceiling
  map.Fill(50, 50, 0, 3, LevelGeometry::kBox);     // the wall
  map.Fill(58, 61, 0, 1, LevelGeometry::kGround);  // the plateau the slope leads up to
  map.Fill(133, 133, 0, 10, LevelGeometry::kBox);  // the right end
  pen.Pipe(map, 92, 2);
  pen.Pipe(map, 98, 2);
  pen.Pipe(map, 104, 3);
  pen.Pipe(map, 110, 2);
  pen.Room(map, 142, 162, 8, {26, 22, 40, 255});
  pen.SidePipe(map, 159);
  pen.Room(map, 172, 194, 10, {16, 40, 96, 255});
  pen.SidePipe(map, 191);
  Flag(world, pen, root, map, 118);
  pen.Castle(124);
  Slope(world, pen, root, 54, 4, 2);

  LevelGeometry::Build(world, map.Grid(), root);
  // Boxes low down at the start are hard blocks, the rest bricks.
  pen.DrawTiles(map, [&](int x, int y) -> const char* {
    if (map.At(x, y) == LevelGeometry::kBox) return y >= 0 && y <= 3 && x < 120 ? "hard_block" : "brick";
    return LevelPen::TilePicture(map, x, y);
  });

  // The one-way floor: it holds from above only.
  {
    GameObject* floor = world.CreateObject("OneWayFloor", root);
    floor->setLayer(HeroPrefab::kLayerOneWay);
    floor->transform().setLocalPosition({88 * kLayout, 2.75f * kLayout, 0});
    floor->AddComponent<BoxCollider2D>()->setSize({4 * kLayout, 0.5f * kLayout});
    for (int i = 0; i < 4; ++i)
      pen.Piece("question_block_used", Cell(86 + i, 2.5f), 0)->transform().setLocalScale({1, 0.5f, 1});
  }

  // A ladder up through the one-way floor.
  {
    pen.Area("Ladder", 86.6f, 0, 0.8f, 3.2f, HeroPrefab::kLayerLadder);
    for (int y = 0; y < 3; ++y)
      for (float rung = 0.2f; rung < 1; rung += 0.33f) pen.Swatch(86.6f, y + rung, 0.8f, 0.08f, {150, 96, 48, 255}, -2);
    pen.Swatch(86.6f, 0, 0.08f, 3.2f, {120, 72, 36, 255}, -2);
    pen.Swatch(87.32f, 0, 0.08f, 3.2f, {120, 72, 36, 255}, -2);
  }

  // Pickups and a hazard.
  for (int i = 0; i < 3; ++i) pen.Pickup("Coin", 64 + i, 1, "coin_0");
  pen.Pickup("coin50", 68, 1, "ui_icon_coin");
  pen.Pickup("RedMushroom", 70, 0, "ui_dot", {230, 60, 50, 255});
  pen.Pickup("Flower", 72, 0, "ui_icon_fire");
  pen.Pickup("Gorvak", 76, 0, "walker_walk_0", {255, 150, 150, 255});
  pen.Pickup("Star", 80, 1, "ui_icon_star");
  pen.Pickup("GreenMushroom", 82, 0, "ui_dot", {80, 210, 90, 255});
  pen.Pickup("RedMushroom", 95, 0, "ui_dot", {230, 60, 50, 255});
  for (int i = 0; i < 4; ++i) pen.Pickup("Coin", 146 + 2 * i, 2, "coin_0");
  for (int i = 0; i < 3; ++i) pen.Pickup("Coin", 178 + 3 * i, 5, "coin_0");

  // Pipe markers: stand on a down pipe's marker, or in front of a side pipe, and press down. They
  // reach down into the pipe, so the hero is on them all the way in.
  pen.Area("FlagPointInput", 92.25f, 0, 1.5f, 2.5f);
  pen.Area("FlagPointInput_Water", 104.25f, 0, 1.5f, 3.5f);
  pen.Area("FlagPointOutput", 158, 0, 3, 2);
  pen.Area("FlagPointOutput_02", 190, 0, 3, 2);
  pen.Area("Ground_Die", 0, -4, kWidth, 1);
  pen.Area("Water", 173, 0, 18, 9, HeroPrefab::kLayerWater);

  // The water room's looks, shown when the hero comes in through the water pipe.
  SpriteRenderer* overlay = pen.Swatch(173, 0, 21, 9, {60, 140, 255, 80}, 8);
  SpriteRenderer* surface = pen.Swatch(173, 9, 21, 0.15f, {200, 235, 255, 200}, 8);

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

void HeroTestLevel::Register() { SceneRegistry::RegisterScene(kScene, kBuildIndex, Build); }
