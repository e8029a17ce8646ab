#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AudioControler.h"
#include "core/ControlManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/kit/LevelGeometry.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/PixelText.h"
#include "engine/render/SpriteRenderer.h"
#include "player/EventPlayer.h"
#include "player/SmartPlatformController.h"
#include "scenes/BlockPrefabs.h"
#include "scenes/HeroPrefab.h"
#include "tests/support/FreshSavedProgress.h"

// A small level headless: a strip of ground under a level root in layout units, the real hero, the
// level and sound controllers, a pool of brick-break effects, and whatever blocks a test places.
// Tiles are counted from the left end, rows up from the ground line; the hero stands on the ground.
class BlockLevel : public testing::Test {
 public:
  static constexpr float kFrame = 1.0f / 60;
  static constexpr float kTileWorld = LevelGeometry::kTile;
  static constexpr int kWidth = 40;

  static void SetUpTestSuite() {
    Log::SetQuiet(true);
    BlockPrefabs::Register();
  }

  void SetUp() override { world_.MakeCurrent(); }

  // Ground two rows deep across the strip, and box tiles ('B') above it where the rows say: the
  // last string is the row on the ground line.
  void BuildLevel(const std::vector<std::string>& above = {}) {
    GameObject* root = world_.CreateObject("Level");
    root->transform().setLocalScale({1.0f / 400, 1.0f / 400, 1});
    root_ = &root->transform();
    LevelGeometry::Grid g;
    g.width = kWidth;
    g.height = static_cast<int>(above.size()) + 2;
    g.tileSize = BlockPrefabs::kTile;
    g.origin = {0, static_cast<float>(above.size()) * BlockPrefabs::kTile};
    for (const std::string& row : above)
      for (int x = 0; x < kWidth; ++x)
        g.cells.push_back(x < static_cast<int>(row.size()) && row[static_cast<size_t>(x)] == 'B'
                              ? LevelGeometry::kBox
                              : LevelGeometry::kEmpty);
    g.cells.insert(g.cells.end(), static_cast<size_t>(2 * kWidth), LevelGeometry::kGround);
    LevelGeometry::Build(world_, g, root_);

    hero_ = HeroPrefab::Build(world_);
    GameObject* controllers = world_.CreateObject("Controllers");
    sound_ = world_.CreateObject("Sound", &controllers->transform())->AddComponent<AudioControler>();
    sound_->SetUpDefaults();
    level_ = world_.CreateObject("Level controller", &controllers->transform())->AddComponent<ControlManager>();
    level_->tranPlayer = &hero_.hero->transform();
    BlockPrefabs::AddBrickEffects(world_, *level_, root_, 3);
  }

  // Through the level's start: the hero's saved state applied, the sound on again.
  void Start(float heroTile = 2) {
    PlaceHero(heroTile);
    Run(2.2f);
  }

  GameObject* Place(const char* prefab, float tileX, float row) {
    return world_.Instantiate(prefab, root_, Vector3{(tileX + 0.5f) * kTileWorld, (row + 0.5f) * kTileWorld, 0});
  }
  template <class T>
  T& Part(GameObject* block) {
    T* c = block->GetComponentInChildren<T>(true);
    EXPECT_NE(c, nullptr);
    return *c;
  }

  void PlaceHero(float tileX) {
    hero_.hero->transform().setPosition({(tileX + 0.5f) * kTileWorld, 0, 0});
    Run(0.1f);
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) world_.Tick(kFrame);
  }
  // A tap on the jump button, then on until he stands again.
  void Jump() {
    control().JumpEnter();
    world_.Tick(kFrame);
    control().JumpExit();
    Run(0.1f);
    for (int i = 0; i < 120 && !control().IsGrounded(); ++i) world_.Tick(kFrame);
  }
  void Grow() {
    life().ZoomBigPlayer();
    Run(0.3f);
  }

  SmartPlatformController& control() { return *hero_.control; }
  EventPlayer& life() { return *hero_.life; }
  Vector3 HeroPos() const { return hero_.hero->transform().position(); }
  AudioRecorder& record() { return *world_.Service<AudioMixer>().recorder(); }
  // The score label shown last, or "" when none is up.
  std::string LastLabel() const {
    const auto& labels = hero_.life->listlbscore;
    if (labels.empty()) return "";
    PixelText* t = labels[static_cast<size_t>((hero_.life->countlbscore + labels.size() - 1) % labels.size())].get();
    return t && t->gameObject().activeInHierarchy() ? t->text : "";
  }

 protected:
  World world_{7};
  Transform* root_ = nullptr;
  HeroPrefab::Parts hero_;
  ControlManager* level_ = nullptr;
  AudioControler* sound_ = nullptr;

 private:
  FreshSavedProgress progress_;
};
