#pragma once
#include <gtest/gtest.h>

#include <SDL_events.h>

#include <string>

#include "core/ControlManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneRegistry.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/kit/CameraFollow.h"
#include "engine/kit/KitRectCollider.h"
#include "engine/physics/Body2D.h"
#include "player/EventPlayer.h"
#include "player/SmartPlatformController.h"
#include "scenes/HeroPrefab.h"
#include "scenes/HeroTestLevel.h"
#include "tests/support/FreshSavedProgress.h"

// The hero's test level built headless and played at 1/60 s a frame, past its intro, with the
// hero put where a test needs him. Keys go in as the window's events would.
class HeroLevel : public testing::Test {
 public:
  static constexpr float kFrame = 1.0f / 60;
  static constexpr float kTile = HeroTestLevel::kTile;

  static void SetUpTestSuite() {
    Log::SetQuiet(true);
    HeroTestLevel::Register();
  }

  void SetUp() override {
    world_.MakeCurrent();
    Reload();
  }
  // A fresh level, played past its intro (the level controller hands the hero his saved state and
  // opens the curtain).
  void Reload() {
    ASSERT_TRUE(world_.LoadSceneNow(HeroTestLevel::kScene));
    parts_ = HeroPrefab::Find(world_.Find(HeroPrefab::kPrefab));
    ASSERT_NE(parts_.hero, nullptr);
    Run(4.2f);
  }
  void TearDown() override { ControlManager::StartPostPlayer = ControlManager::kNoCheckpoint; }

  void Run(float seconds) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) world_.Tick(kFrame);
  }
  void Frame() { world_.Tick(kFrame); }
  // Runs until the condition holds, at most `seconds`; false when it never did.
  template <class F>
  bool RunUntil(F&& done, float seconds) {
    for (float t = 0; t < seconds; t += kFrame) {
      if (done()) return true;
      world_.Tick(kFrame);
    }
    return done();
  }

  // The hero standing at x (world units) on whatever is below y, at rest.
  void Place(float x, float y = 0) {
    kit().Teleport({x, y, 0});
    body().setVelocity({0, 0});
    control().m_walkVeloc = {0, 0, 0};
    control().m_jumpSpeed = 0;
    Run(0.3f);
  }

  void Key(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    world_.Service<Input>().HandleEvent(e);
  }

  World& world() { return world_; }
  GameObject& hero() { return *parts_.hero; }
  SmartPlatformController& control() { return *parts_.control; }
  EventPlayer& life() { return *parts_.life; }
  KitRectCollider& kit() { return *hero().GetComponent<KitRectCollider>(); }
  Body2D& body() { return *hero().GetComponent<Body2D>(); }
  ControlManager& level() { return *ControlManager::Instance(); }
  Vector3 At() { return hero().transform().position(); }
  Transform& camera() { return *level()._Camera; }
  bool Following() { return camera().gameObject().GetComponent<CameraFollow>()->enabled(); }

 private:
  World world_;
  HeroPrefab::Parts parts_;
  FreshSavedProgress progress_;
};
