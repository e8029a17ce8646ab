#pragma once
#include <gtest/gtest.h>

#include <string>

#include "core/AudioControler.h"
#include "core/ControlManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/kit/LevelGeometry.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "player/EventPlayer.h"
#include "player/SmartPlatformController.h"
#include "scenes/EnemyPrefabs.h"
#include "scenes/HeroPrefab.h"
#include "scenes/MechanismPrefabs.h"
#include "tests/support/FreshSavedProgress.h"

// A small level headless: a strip of ground two rows deep under a level root in layout units, the
// real hero standing on it, the level and sound controllers, and the two travelling areas as the
// level has them (kinematic triggers) that a test moves by hand. Tiles count from the left end, rows
// up from the ground line.
class MechanismLevel : public testing::Test {
 public:
  static constexpr float kFrame = 1.0f / 60;
  static constexpr float kTileWorld = LevelGeometry::kTile;
  static constexpr float kTile = MechanismPrefabs::kTile;
  static constexpr int kWidth = 60;

  static void SetUpTestSuite() {
    Log::SetQuiet(true);
    MechanismPrefabs::Register();
    EnemyPrefabs::Register();
  }

  void SetUp() override { world_.MakeCurrent(); }

  // The ground, the hero and the controllers. Whatever a test places inside the scope it opens is
  // woken together when the scope ends, with the fields the test set.
  void BuildLevel() {
    GameObject* root = world_.CreateObject("Level");
    root->transform().setLocalScale({1.0f / 400, 1.0f / 400, 1});
    root_ = &root->transform();
    LevelGeometry::Grid g;
    g.width = kWidth;
    g.height = 2;
    g.tileSize = kTile;
    g.origin = {0, 0};
    g.cells.assign(static_cast<size_t>(2 * kWidth), LevelGeometry::kGround);
    LevelGeometry::Build(world_, g, root_);

    hero_ = HeroPrefab::Build(world_);
    GameObject* controllers = world_.CreateObject("Controllers");
    sound_ = world_.CreateObject("Sound", &controllers->transform())->AddComponent<AudioControler>();
    sound_->SetUpDefaults();
    level_ = world_.CreateObject("Level controller", &controllers->transform())->AddComponent<ControlManager>();
    level_->tranPlayer = &hero_.hero->transform();
    activation_ = Area("CheckEnableFirst", {-10, -10});
    cleanup_ = Area("BoxCheckHidenObj", {-10, -10});
  }

  // Through the level's start (the curtain, the sound on again) with the hero at a tile.
  void Start(float heroTile = 2) {
    PlaceHero(heroTile, 0);
    Run(2.2f);
  }

  // A prefab at a layout point of the root: a tile's middle across, the bottom of a row up.
  GameObject* Place(const char* prefab, float tileX, float row) {
    GameObject* g = world_.Instantiate(prefab, root_);
    if (g) g->transform().setLocalPosition({(tileX + 0.5f) * kTile, row * kTile, 0});
    return g;
  }
  // A kinematic trigger area one tile square (world units), as the level's travelling areas are.
  GameObject* Area(const char* tag, Vector2 at, Vector2 size = {kTileWorld, kTileWorld}) {
    GameObject* g = world_.CreateObject(tag);
    g->tag = tag;
    g->AddComponent<Body2D>()->setKinematic(true);
    g->AddComponent<BoxCollider2D>()->setTrigger(true);
    g->GetComponent<BoxCollider2D>()->setSize(size);
    g->transform().setPosition({at.x, at.y, 0});
    return g;
  }
  static void MoveTo(GameObject* g, Vector2 at) { g->transform().setPosition({at.x, at.y, 0}); }

  void PlaceHero(float tileX, float row) {
    hero_.hero->transform().setPosition({(tileX + 0.5f) * kTileWorld, row * kTileWorld, 0});
    Run(0.1f);
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) world_.Tick(kFrame);
  }
  // Runs until the condition holds or the time is up; true when it held.
  template <class F>
  bool RunUntil(float seconds, F&& done) {
    for (float t = 0; t < seconds; t += kFrame) {
      if (done()) return true;
      world_.Tick(kFrame);
    }
    return done();
  }

  SmartPlatformController& control() { return *hero_.control; }
  Vector3 HeroPos() const { return hero_.hero->transform().position(); }
  AudioRecorder& record() { return *world_.Service<AudioMixer>().recorder(); }

 protected:
  World world_{11};
  Transform* root_ = nullptr;
  HeroPrefab::Parts hero_;
  ControlManager* level_ = nullptr;
  AudioControler* sound_ = nullptr;
  GameObject* activation_ = nullptr;
  GameObject* cleanup_ = nullptr;

 private:
  FreshSavedProgress progress_;
};
