// The practice-run scene: its clock and score by time, pause, restart and quit, the main menu's way
// in, and the menus a runner's death and fall land on.
#include <gtest/gtest.h>

#include "FrontEndWorld.h"
#include "core/ControlManager.h"
#include "engine/GameObject.h"
#include "engine/SceneRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "front_end/ControlGameFake.h"
#include "front_end/MenuControlManager.h"
#include "front_end/MenuLeverManager.h"
#include "front_end/OneStartManager.h"
#include "player/PlatformCharacterInput.h"
#include "scenes/PracticeRunScene.h"

namespace {
// Length of one fixed step in seconds. A tick this long moves the clock by 0.02, and the clock
// values set in the tests are chosen around that.
constexpr float kStep = 0.02f;

// Loads the scene afresh for each test and looks up its parts. A fatal failure in SetUp keeps the
// test body from running, so the bodies use the parts without checking them again.
struct PracticeRun : testing::Test {
  void SetUp() override {
    PracticeRunScene::Register();
    // The speed is static and outlives the world, so it is set before the scene loads and put back
    // in TearDown.
    ControlGameFake::SpeedPlayer = ControlGameFake::kMenuSpeed;
    ASSERT_TRUE(t.world.LoadSceneNow(ControlGameFake::SceneName()));
    parts = PracticeRunScene::Find(t.world);
    ASSERT_NE(parts.game, nullptr);
  }
  void TearDown() override {
    t.world.setTimeScale(1);
    ControlGameFake::SpeedPlayer = ControlGameFake::kMenuSpeed;
  }
  ControlGameFake& game() { return *parts.game; }
  std::string Time() { return game().lbtime->text(); }
  std::string Score() { return game().lbscore->text(); }
  // One physics step of the scene, and the frame that goes with it.
  void Step() { t.world.Tick(kStep); }

  FrontEndWorld t;
  // Points into the scene that is loaded now. After any scene load it has to be filled again
  // through PracticeRunScene::Find.
  PracticeRunScene::Parts parts;
};

TEST_F(PracticeRun, TheClockCountsUpFromOneAndShowsWholeSecondsHalvesToEven) {
  EXPECT_FLOAT_EQ(game().timeLeft, 1.0f);
  t.Run(2.0f);
  EXPECT_NEAR(game().timeLeft, 3.0f, 0.03f);  // it runs under the intro curtain too
  struct Case {
    float before;
    const char* shown;
  } cases[] = {{2.48f, "2"}, {3.48f, "4"}, {6.9f, "7"}, {11.1f, "11"}};
  // The step adds 0.02 before the text is written: 2.48 becomes 2.5 and shows the even 2, 3.48
  // becomes 3.5 and shows the even 4. The other two round to the nearest second as usual.
  for (const Case& c : cases) {
    game().timeLeft = c.before;
    Step();
    EXPECT_EQ(Time(), c.shown) << c.before;
  }
}

TEST_F(PracticeRun, TwoPointsAtEachThreeSecondMarkOnlyOnceItIsPassed) {
  game().timeLeft = 2.98f;  // a step brings it to exactly 3.0: not past the mark yet
  Step();
  EXPECT_EQ(game().score, 0);
  Step();
  EXPECT_EQ(game().score, 2);
  EXPECT_EQ(Score(), "2");
  // The count runs one ahead of the marks paid: 2 after the first mark, 4 after the third.
  EXPECT_EQ(game().count, 2);
  // Far past several marks: still one mark a step.
  game().timeLeft = 20;
  // At 20 seconds the marks at 6, 9 and later are all behind, yet each step pays a single one: 2
  // points become 4, then 6.
  Step();
  EXPECT_EQ(game().score, 4);
  Step();
  EXPECT_EQ(game().score, 6);
  EXPECT_EQ(game().count, 4);
}

TEST_F(PracticeRun, PauseHoldsTheClockTheScoreAndTheRunner) {
  t.Run(5.0f);
  const Vector3 at = parts.runner->transform().position();
  parts.pause->onClick();
  EXPECT_EQ(t.world.timeScale(), 0);
  EXPECT_TRUE(game().formPause->activeSelf());
  const std::string shown = Time();
  // Compared exactly later on, since with the time scale at 0 not even one step may reach them.
  const float clock = game().timeLeft, score = game().score;
  t.Run(10.0f);
  EXPECT_EQ(Time(), shown);
  EXPECT_EQ(game().timeLeft, clock);
  EXPECT_EQ(game().score, score);
  EXPECT_EQ(parts.runner->transform().position(), at);
  parts.resume->onClick();
  EXPECT_EQ(t.world.timeScale(), 1);
  EXPECT_FALSE(game().formPause->activeSelf());
  t.Run(1.0f);
  // One second was run; 0.9 leaves room for the clock moving in whole steps.
  EXPECT_GT(game().timeLeft, clock + 0.9f);
  EXPECT_GT(parts.runner->transform().position().x, at.x);
}

TEST_F(PracticeRun, RestartAndQuitFromThePauseRunTheClockAgainAndLeave) {
  t.Run(5.0f);
  parts.pause->onClick();
  parts.restart->onClick();
  // The click itself lets time run again, while the scene changes only with the next frame.
  EXPECT_EQ(t.world.timeScale(), 1);
  t.Frames(1);
  EXPECT_EQ(t.world.sceneName(), ControlGameFake::SceneName());
  // The restart built a new scene, so the old parts belong to objects that are gone.
  parts = PracticeRunScene::Find(t.world);
  // The frame that loaded the scene may already have moved the clock a little, hence the
  // tolerance.
  EXPECT_NEAR(game().timeLeft, 1.0f, 0.05f);
  EXPECT_EQ(game().score, 0);

  parts.pause->onClick();
  parts.quit->onClick();
  // Quitting has to lift the pause too, or the main menu would come up with time standing still.
  EXPECT_EQ(t.world.timeScale(), 1);
  t.Frames(1);
  EXPECT_EQ(t.world.sceneName(), OneStartManager::MainMenuScene());
  EXPECT_NE(t.world.FindObjectOfType<MenuControlManager>(), nullptr);
}

TEST_F(PracticeRun, DeathOpensLevelSelectionAndAFallTheMainMenu) {
  t.Run(4.5f);
  parts.input->ActionDie();
  t.Frames(1);
  EXPECT_EQ(t.world.sceneName(), PlatformCharacterInput::kDeathScene);
  EXPECT_NE(t.world.FindObjectOfType<MenuLeverManager>(), nullptr);

  ASSERT_TRUE(t.world.LoadSceneNow(ControlGameFake::SceneName()));
  parts = PracticeRunScene::Find(t.world);
  parts.input->DropDie();
  // Unlike death, which changes the scene by the next frame, a fall is given 1.6 seconds before
  // the menu is expected.
  t.Run(1.6f);
  EXPECT_EQ(t.world.sceneName(), PlatformCharacterInput::kFallScene);
  EXPECT_NE(t.world.FindObjectOfType<MenuControlManager>(), nullptr);
}

// The main menu's Play opens the run only when the connectivity check is done and the run is on.
TEST(PracticeRunFromMenu, PlayOpensTheRunAtTheMenusSpeedOnlyWhenAllowed) {
  PracticeRunScene::Register();
  struct Case {
    bool checked;
    int fake;
    bool opens;
  } cases[] = {{true, 1, true}, {false, 1, false}, {true, 0, false}};
  // The second and third case each take away one of the two conditions, so either one alone must
  // keep Play from opening the run.
  for (const Case& c : cases) {
    FrontEndWorld t;
    ASSERT_TRUE(t.world.LoadSceneNow(OneStartManager::MainMenuScene()));
    t.Frames(1);
    OneStartManager::CheckDoneDataconect = c.checked;
    ControlManager::SetFakeGame(c.fake);
    // A speed unlike the menu's, to tell the outcomes apart: opening the run resets it to
    // kMenuSpeed, a refused click leaves 2.5.
    ControlGameFake::SpeedPlayer = 2.5f;
    MenuControlManager::Instance()->PlayClick();
    t.Frames(1);
    EXPECT_EQ(t.world.sceneName() == ControlGameFake::SceneName(), c.opens) << c.checked << c.fake;
    EXPECT_FLOAT_EQ(ControlGameFake::SpeedPlayer, c.opens ? ControlGameFake::kMenuSpeed : 2.5f);
    // Static as well, so it is put back before the next case and the next test.
    OneStartManager::CheckDoneDataconect = false;
  }
  ControlGameFake::SpeedPlayer = ControlGameFake::kMenuSpeed;
}

// The menu's own entry opens the run whatever the saved flag and the connectivity say.
TEST(PracticeRunFromMenu, ItsOwnButtonOpensTheRunAlways) {
  PracticeRunScene::Register();
  FrontEndWorld t;
  FrontEndScenes::MenuParts menu;
  // Registers a scene of its own to get hold of the menu's parts: the builder runs during
  // LoadSceneNow and fills them in.
  SceneRegistry::RegisterScene("MenuWithPractice", 942, [&menu](World& w) {
    menu = FrontEndScenes::BuildMainMenu(w);
    return true;
  });
  ASSERT_TRUE(t.world.LoadSceneNow("MenuWithPractice"));
  t.Frames(1);
  // Both conditions that Play asks for are off here, so only a button that ignores them can open
  // the run.
  OneStartManager::CheckDoneDataconect = false;
  ControlManager::SetFakeGame(0);
  ControlGameFake::SpeedPlayer = 2.5f;
  ASSERT_NE(menu.practice, nullptr);
  menu.practice->onClick();
  t.Frames(1);
  EXPECT_EQ(t.world.sceneName(), ControlGameFake::SceneName());
  EXPECT_FLOAT_EQ(ControlGameFake::SpeedPlayer, ControlGameFake::kMenuSpeed);
}
}  // namespace
