// The runner hero in the practice run, played headless: he sets off by himself, jumps, rides the
// pipes, takes the checkpoint and power-ups, and leaves the run by death, fall or castle.
#include <gtest/gtest.h>

#include <SDL_events.h>

#include <string>

#include "core/ControlManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneRegistry.h"
#include "engine/World.h"
#include "engine/audio/AudioMixer.h"
#include "engine/input/Input.h"
#include "engine/kit/CameraFollow.h"
#include "engine/kit/KitRectCollider.h"
#include "engine/ui/Label.h"
#include "front_end/ControlGameFake.h"
#include "player/PlatformCharacterAnimator.h"
#include "player/PlatformCharacterController.h"
#include "player/PlatformCharacterInput.h"
#include "scenes/PracticeRunScene.h"
#include "tests/support/FreshSavedProgress.h"

namespace {
constexpr float kFrame = 1.0f / 60;
constexpr float kTile = PracticeRunScene::kTile;
using A = eControllerActions;

class RunnerRun : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    Log::SetQuiet(true);
    AudioMixer::SetDefaultOutput(AudioOutput::Recorder);
    PracticeRunScene::Register();
    // The menus a run leaves for stand in as empty scenes here: what counts is which one is asked for.
    SceneRegistry::RegisterScene(PlatformCharacterInput::kDeathScene, PracticeRunScene::kDeathMenuIndex,
                                 [](World&) { return true; });
    SceneRegistry::RegisterScene(PlatformCharacterInput::kFallScene, PracticeRunScene::kFallMenuIndex,
                                 [](World&) { return true; });
  }
  void SetUp() override {
    ControlGameFake::SpeedPlayer = ControlGameFake::kMenuSpeed;
    world_.MakeCurrent();
    ASSERT_TRUE(world_.LoadSceneNow(ControlGameFake::SceneName()));
    Refresh();
  }
  void TearDown() override {
    ControlManager::StartPostPlayer = ControlManager::kNoCheckpoint;
    ControlGameFake::SpeedPlayer = ControlGameFake::kMenuSpeed;
  }
  void Refresh() {
    parts_ = PracticeRunScene::Find(world_);
    ASSERT_NE(parts_.input, nullptr);
  }

  void Run(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) world_.Tick(kFrame);
  }
  template <class F>
  bool RunUntil(F&& done, float seconds) {
    for (float t = 0; t < seconds; t += kFrame) {
      if (done()) return true;
      world_.Tick(kFrame);
    }
    return done();
  }
  // Past the curtain: the runner has set off.
  void Start() { Run(4.1f); }
  // The runner put at x (world units) standing on whatever is below y.
  void Place(float x, float y = 0) {
    kit().Teleport({x, y + 0.01f, 0});
    control().PlatformCharacterPhysics().Velocity({0, 0, 0});
    Run(0.1f);
  }
  void Key(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    world_.Service<Input>().HandleEvent(e);
  }

  PlatformCharacterInput& runner() { return *parts_.input; }
  PlatformCharacterController& control() { return *parts_.control; }
  KitRectCollider& kit() { return *parts_.runner->GetComponent<KitRectCollider>(); }
  Vector3 At() { return parts_.runner->transform().position(); }
  bool Following() { return runner()._camera->GetComponent<CameraFollow>()->enabled(); }

  World world_;
  PracticeRunScene::Parts parts_;

 private:
  FreshSavedProgress progress_;
};

TEST_F(RunnerRun, WaitsForTheCurtainThenRunsRightByHimselfAtTheRunsSpeed) {
  Run(3.5f);
  EXPECT_NEAR(At().x, PracticeRunScene::kStart.x, 1e-4f);
  EXPECT_FALSE(parts_.game->FormControl->activeSelf());
  Run(1.5f);
  EXPECT_TRUE(parts_.game->FormControl->activeSelf());
  EXPECT_TRUE(control().GetActionState(A::Right));
  EXPECT_NEAR(control().RealVelocity().x, ControlGameFake::kMenuSpeed, 0.01f);
  EXPECT_TRUE(control().IsGrounded());
}

TEST_F(RunnerRun, APipeStopsHimUnlessHeJumpsInTime) {
  Start();
  ASSERT_TRUE(RunUntil([&] { return At().x > PracticeRunScene::kFirstPipeX - 0.5f; }, 3));
  Run(1.5f);
  EXPECT_LT(At().x, PracticeRunScene::kFirstPipeX);  // held at the pipe's side, still pressing on
  EXPECT_TRUE(control().GetActionState(A::Right));

  Place(PracticeRunScene::kFirstPipeX - 2.2f * kTile);
  runner().JumpEnter();
  Run(0.1f);
  runner().JumpExit();  // a tap
  EXPECT_TRUE(
      RunUntil([&] { return control().IsGrounded() && At().x > PracticeRunScene::kFirstPipeX + 3 * kTile; }, 3));
  EXPECT_NEAR(At().y, 0, 0.01f);
}

TEST_F(RunnerRun, TouchingAWalkerKillsTheSmallRunnerAndStompingItBouncesHim) {
  Start();
  Place(26.5f * kTile);  // past the pipes, running at the first walker
  ASSERT_TRUE(RunUntil([&] { return world_.sceneName() != ControlGameFake::SceneName(); }, 8));
  EXPECT_EQ(world_.sceneName(), PlatformCharacterInput::kDeathScene);

  ASSERT_TRUE(world_.LoadSceneNow(ControlGameFake::SceneName()));
  Refresh();
  Start();
  Place(26.5f * kTile);
  Run(0.3f);  // the view has come along and woken the walker
  // Dropped onto the walker from above: a stomp, and the runner goes up by his own jumping speed.
  GameObject* walker = nullptr;
  for (GameObject* g : world_.FindGameObjectsWithTag("Trundles"))
    if (!walker || g->transform().position().x < walker->transform().position().x) walker = g;
  ASSERT_NE(walker, nullptr);
  const int kills = ControlManager::GetKillEnemy();
  runner().ToExit();  // standing, so that he falls straight
  Run(0.1f);
  const Vector3 w = walker->transform().position();
  kit().Teleport({w.x, w.y + 0.2f, 0});
  control().PlatformCharacterPhysics().Velocity({0, -1, 0});
  float rise = -1;
  for (int i = 0; i < 60 && rise <= 0; ++i) {
    world_.Tick(kFrame);
    rise = control().PlatformCharacterPhysics().VSpeed();
  }
  EXPECT_NEAR(rise, 0.8f * control().JumpingSpeed(), 0.25f);
  EXPECT_EQ(ControlManager::GetKillEnemy(), kills + 1);
  Run(0.5f);
  EXPECT_EQ(world_.sceneName(), ControlGameFake::SceneName());
}

TEST_F(RunnerRun, AFallLeavesForTheMenuAfterAPause) {
  Start();
  Place(PracticeRunScene::kFirstPitX - 0.1f);
  ASSERT_TRUE(RunUntil([&] { return !Following(); }, 3));
  Run(1.2f);
  EXPECT_EQ(world_.sceneName(), ControlGameFake::SceneName());
  Run(0.5f);
  EXPECT_EQ(world_.sceneName(), PlatformCharacterInput::kFallScene);
}

// The run's checkpoint stays in the run: the levels played after it start without one.
TEST_F(RunnerRun, LeavingTheRunTakesItsCheckpointAlong) {
  Start();
  Place(PracticeRunScene::kCheckpointX - 0.3f, 2 * kTile);
  ASSERT_TRUE(RunUntil([&] { return ControlManager::StartPostPlayer.x >= 0; }, 2));
  Place(PracticeRunScene::kFirstPitX - 0.1f);
  ASSERT_TRUE(RunUntil([&] { return world_.sceneName() == PlatformCharacterInput::kFallScene; }, 4));
  EXPECT_EQ(ControlManager::StartPostPlayer, ControlManager::kNoCheckpoint);
}

TEST_F(RunnerRun, TheCheckpointIsKeptAndTheCastleRestartsTheRunFaster) {
  Start();
  Place(PracticeRunScene::kCheckpointX - 0.3f, 2 * kTile);
  ASSERT_TRUE(RunUntil([&] { return ControlManager::StartPostPlayer.x >= 0; }, 2));
  // Local to the level's layout: a tile is 64 units there.
  EXPECT_NEAR(ControlManager::StartPostPlayer.x, (PracticeRunScene::kCheckpointX / kTile + 0.25f) * 64, 0.5f);

  Place(PracticeRunScene::kCastleX - 0.4f);
  ASSERT_TRUE(RunUntil([&] { return ControlGameFake::SpeedPlayer > ControlGameFake::kMenuSpeed; }, 2));
  EXPECT_FLOAT_EQ(ControlGameFake::SpeedPlayer, ControlGameFake::kMenuSpeed + 0.2f);
  Run(0.1f);
  Refresh();
  EXPECT_EQ(world_.sceneName(), ControlGameFake::SceneName());
  EXPECT_FLOAT_EQ(control().MaxWalkingSpeed(), ControlGameFake::kMenuSpeed + 0.2f);
  EXPECT_NEAR(At().x, PracticeRunScene::kStart.x, 1e-4f);  // from the start again
}

TEST_F(RunnerRun, TheDownPipeLeadsToTheCellarAndTheSidePipeBackOut) {
  Start();
  Place(PracticeRunScene::kDownPipeX, 2 * kTile);
  ASSERT_TRUE(runner().isSitDown);
  runner().ToDown();
  runner().ToExit();  // the D-pad let go: he stands where the pipe leaves him
  EXPECT_FALSE(kit().enabled());
  EXPECT_FALSE(control().enabled());
  Run(2.6f);
  ASSERT_TRUE(kit().enabled());
  EXPECT_TRUE(control().enabled());
  EXPECT_NEAR(At().x, PracticeRunScene::kCellarX, 0.05f);
  EXPECT_FALSE(Following());
  EXPECT_NEAR(runner()._camera->transform().position().x, parts_.level->ListpostFlagCamera[0].x, 1e-3f);
  EXPECT_TRUE(runner().isToLeft && runner().isToRight);

  Place(PracticeRunScene::kCellarExitX);
  ASSERT_TRUE(runner().isOutput);
  runner().ToDown();
  runner().ToExit();
  Run(2.6f);
  EXPECT_NEAR(At().x, PracticeRunScene::kExitPipeX, 0.05f);
  EXPECT_TRUE(Following());
  EXPECT_TRUE(RunUntil([&] { return control().IsGrounded(); }, 1));
  EXPECT_NEAR(At().y, 2 * kTile, 0.01f);  // on the exit pipe's top
}

TEST_F(RunnerRun, PowerUpsGrowHimAndAHazardShrinksHimWithAGracePeriod) {
  Start();
  Place(PracticeRunScene::kMushroomX - 0.3f);
  ASSERT_TRUE(RunUntil([&] { return !runner().stateIsSmall; }, 2));
  Run(0.3f);
  EXPECT_NEAR(parts_.runner->transform().localScale().y, runner().sizeBig, 1e-6f);

  const int coins = ControlManager::GetCoin();
  Place(19 * kTile, 2 * kTile);  // the coins above the first pipes, at their height
  runner().JumpEnter();
  Run(0.2f);
  runner().JumpExit();
  Run(1.0f);
  EXPECT_GT(ControlManager::GetCoin(), coins);

  runner().ZoomSmallPlayer();  // as a walker's side touch does to a big runner
  EXPECT_TRUE(runner().stateIsSmall);
  EXPECT_TRUE(runner().IsResetState);
  Run(2.1f);
  EXPECT_FALSE(runner().IsResetState);

  Place(PracticeRunScene::kStarX - 0.3f);
  ASSERT_TRUE(RunUntil([&] { return runner().unDying; }, 2));
  Run(runner().TimeunDying);
  EXPECT_FALSE(runner().unDying);
}

TEST_F(RunnerRun, OnScreenControlsArmTheSpeedUpOncePerPressAndReleaseStopsHim) {
  Start();
  runner().ToLefftEnter();
  runner().SpeedUp();
  EXPECT_TRUE(runner().ischecks);
  EXPECT_FLOAT_EQ(control().MaxWalkingSpeed(), runner().speedup);
  Run(0.2f);
  EXPECT_LT(parts_.runner->transform().localScale().x, 0);  // turned to face left
  runner().ToLefftEnter();                                  // pressed again that way before a release: no new arming
  EXPECT_FALSE(runner().ispressUpspeeds);

  runner().ToExit();
  runner().ResetSpeed();
  Run(0.1f);
  EXPECT_FALSE(control().GetActionState(A::Left) || control().GetActionState(A::Right));
  EXPECT_EQ(parts_.runner->GetComponent<PlatformCharacterAnimator>()->m_state, PlatformCharacterAnimator::eState::Idle);
  Run(0.7f);
  EXPECT_FLOAT_EQ(control().MaxWalkingSpeed(), runner().speeddefault);
}

TEST_F(RunnerRun, KeysTakeOverFromThePadAndAGamepadScalesTheSpeedBySquare) {
  Start();
  // On the pad the jump key does nothing; an arrow switches to the keys.
  Key(SDLK_c, true);
  Run(0.3f);
  Key(SDLK_c, false);
  EXPECT_TRUE(control().IsGrounded());
  Key(SDLK_LEFT, true);
  Run(0.1f);
  EXPECT_EQ(runner().InputMode, PlatformCharacterInput::eInputMode::Keyboard);
  EXPECT_TRUE(control().GetActionState(A::Left));
  EXPECT_FALSE(control().GetActionState(A::Right));
  Key(SDLK_LEFT, false);
  Run(0.1f);
  EXPECT_FALSE(control().GetActionState(A::Left) || control().GetActionState(A::Right));

  runner().InputMode = PlatformCharacterInput::eInputMode::Gamepad;
  world_.Service<Input>().SetVirtualAxis("Horizontal", 0.5f);
  Run(0.1f);
  EXPECT_TRUE(control().GetActionState(A::Right));
  EXPECT_FLOAT_EQ(control().HorizontalSpeedScale(), 0.25f);
  world_.Service<Input>().SetVirtualAxis("Horizontal", 0.3f);  // 0.09: inside the dead zone
  Run(0.1f);
  EXPECT_FALSE(control().GetActionState(A::Right));
  EXPECT_FLOAT_EQ(control().HorizontalSpeedScale(), 1);
}
// A player who taps jump before each pipe, ledge, pit and walker gets through to the castle.
TEST_F(RunnerRun, TappingJumpBeforeEachObstacleReachesTheCastle) {
  Start();
  // Left edges in tiles, and how far ahead of each the tap comes: early for a wall, late for a pit.
  const struct {
    float edge, lead;
  } obstacles[] = {{14, 1.6f}, {24, 1.6f}, {41, 0.6f}, {54, 1.6f}, {72, 1.6f}, {78, 1.6f}, {91, 0.6f}};
  int held = 0;
  float lastX = 0;
  const bool done = RunUntil(
      [&] {
        if (ControlGameFake::SpeedPlayer > ControlGameFake::kMenuSpeed) return true;
        if (world_.sceneName() != ControlGameFake::SceneName()) return true;
        const float x = At().x;
        lastX = x / kTile;
        bool jump = false;
        for (const auto& o : obstacles) jump |= x > (o.edge - o.lead) * kTile && x < o.edge * kTile;
        for (GameObject* g : world_.FindGameObjectsWithTag("Trundles")) {
          const float ahead = g->transform().position().x - x;
          jump |= g->activeInHierarchy() && ahead > 0 && ahead < 0.3f;
        }
        // A thumb's tap lasts about a tenth of a second.
        if (jump && held == 0 && control().IsGrounded()) {
          runner().JumpEnter();
          held = 6;
        } else if (held > 0 && --held == 0) {
          runner().JumpExit();
        }
        return false;
      },
      40);
  ASSERT_TRUE(done);
  EXPECT_FLOAT_EQ(ControlGameFake::SpeedPlayer, ControlGameFake::kMenuSpeed + 0.2f)
      << "the run ended in " << world_.sceneName() << " at tile " << lastX;
}
}  // namespace
