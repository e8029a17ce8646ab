/*
 * Builds the level selection screen and checks what its buttons show and what a tap does to the
 * game's state. Open() loads the screen under a scene name of its own and returns its parts, so
 * the tests can call the buttons' handlers directly and read the result back through
 * ControlManager. Whatever the screen shows, such as unlocked levels or coins, is set before
 * Open(). A scene asked for by a tap is loaded on the next frame, so the tests step one before
 * they look at the scene's name.
 */
#include <gtest/gtest.h>

#include "core/AudioControler.h"
#include "core/TimeTrial.h"
#include "engine/ui/Button.h"
#include "engine/SceneRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/ScrollView.h"
#include "front_end/ClickItemLever.h"
#include "front_end/MenuLeverManager.h"
#include "scenes/LevelSkeleton.h"
#include "tests/front_end/FrontEndWorld.h"

namespace {

class LevelSelectionTest : public testing::Test {
 protected:
  // The builder fills the local parts through a reference, which works because LoadSceneNow runs
  // it before returning. Registering again on each call gives the builder the new local to fill.
  // The frame afterwards lets the new objects start.
  FrontEndScenes::SelectionParts Open() {
    FrontEndScenes::SelectionParts parts;
    SceneRegistry::RegisterScene("SelectionUnderTest", 940, [&parts](World& w) {
      parts = FrontEndScenes::BuildLevelSelection(w);
      return true;
    });
    EXPECT_TRUE(t.world.LoadSceneNow("SelectionUnderTest"));
    t.Frames(1);
    return parts;
  }
  // A missing object counts as not shown, so a level without a boss mark or lock can be checked
  // the same way as one whose mark is hidden.
  static bool Shown(const Ref<GameObject>& g) { return g && g->activeSelf(); }
  static bool Shown(const Ref<Label>& l) { return l && l->gameObject().activeSelf(); }
  FrontEndWorld t;
};

TEST_F(LevelSelectionTest, ButtonsShowOpenLockedAndBossLevels) {
  ControlManager::SetUnlookLevel(7);
  ControlManager::SetUnlookLevel(8);
  auto parts = Open();
  const Sprite* open = parts.levels[0]->spUnlook;
  const Sprite* locked = parts.levels[0]->spLook;
  // The two sprites of level 1 are the reference for the other buttons; if they were the same, the
  // icon checks below could not tell open from locked.
  ASSERT_NE(open, locked);
  struct Case {
    int level;
    bool open, number, boss;
  };
  // Level 1 is open without being unlocked. Level 8 is unlocked but shows the boss mark in place
  // of its number, while 48 is locked and shows neither.
  for (Case c : {Case{1, true, true, false}, Case{2, false, false, false}, Case{4, false, false, false},
                 Case{7, true, true, false}, Case{8, true, false, true}, Case{48, false, false, false}}) {
    SCOPED_TRACE(c.level);
    // The array starts at 0, so level 8 is levels[7].
    ClickItemLever* item = parts.levels[c.level - 1];
    EXPECT_EQ(item->numLever, c.level);
    EXPECT_EQ(item->lbnameLever->text(), std::to_string(c.level));
    EXPECT_EQ(item->spIcon->sprite, c.open ? open : locked);
    EXPECT_EQ(Shown(item->lbnameLever), c.number);
    EXPECT_EQ(Shown(item->SpBoss), c.boss);
    EXPECT_EQ(Shown(item->lockMark), !c.open);
  }
}

TEST_F(LevelSelectionTest, ALockedLevelIgnoresTheTap) {
  auto parts = Open();
  ControlManager::SetX2(1);
  ControlManager::SetHeart(2);
  // Index 3 is level 4, which nothing has unlocked.
  parts.levels[3]->OnClick();
  t.Frames(1);
  EXPECT_EQ(t.world.sceneName(), "SelectionUnderTest");
  EXPECT_EQ(ControlManager::GetX2(), 1);
  // The 2 set above counts on top of the 3 hearts of a fresh attempt, so 5 means the hearts were
  // not reset.
  EXPECT_EQ(ControlManager::GetHeart(), 5);
  EXPECT_FALSE(ControlManager::IsMuteMusic());
  EXPECT_FALSE(ControlManager::volummusic.set);
}

TEST_F(LevelSelectionTest, ChoosingALevelStartsAFreshAttemptAndMutesWithoutTouchingTheSettings) {
  // An empty scene under the level's number is enough for the load to succeed.
  SceneRegistry::RegisterScene("12", 14, [](World&) { return true; });
  ControlManager::SetUnlookLevel(12);
  ControlManager::SetVolumeMusic(0.7f);
  ControlManager::SetVolumeSound(0.4f);
  auto parts = Open();
  // Each value here differs from what a fresh attempt has, so a reset that was left out would
  // show. The star is the one that has to survive.
  ControlManager::Score = 4200;
  ControlManager::SetHeart(-2);
  ControlManager::SetX2(1);
  ControlManager::SetIsStateSmall(1);
  ControlManager::SetIsGun(1);
  ControlManager::SetStar(1);
  AudioSource* music = AudioControler::Instance()->audioBG.get();
  ASSERT_TRUE(music->isPlaying());

  parts.levels[11]->OnClick();
  // The load is still pending, so the values checked up to the next frame were set by the tap
  // itself and not by the new scene.
  EXPECT_TRUE(t.world.sceneLoadPending());
  EXPECT_EQ(ControlManager::Score, 0);
  EXPECT_EQ(ControlManager::GetHeart(), 3);
  EXPECT_EQ(ControlManager::GetX2(), 0);
  EXPECT_EQ(ControlManager::GetIsStateSmall(), 0);
  EXPECT_EQ(ControlManager::GetIsGun(), 0);
  EXPECT_EQ(ControlManager::GetStar(), 1);  // the stock stays
  EXPECT_FALSE(music->isPlaying());
  EXPECT_FLOAT_EQ(ControlManager::volummusic, 0.7f);
  EXPECT_FLOAT_EQ(ControlManager::volumsound, 0.4f);
  EXPECT_TRUE(ControlManager::IsMuteMusic());
  EXPECT_TRUE(ControlManager::IsMuteSound());
  // While muted the volume in effect reads 0, but the saved one stays 0.7, and volummusic carries
  // that same 0.7 into the level.
  EXPECT_FLOAT_EQ(ControlManager::GetVolumeMusic(), 0);
  EXPECT_FLOAT_EQ(ControlManager::GetSavedVolumeMusic(), 0.7f);
  EXPECT_FLOAT_EQ(ControlManager::GetSavedVolumeSound(), 0.4f);
  t.Frames(1);
  EXPECT_EQ(t.world.sceneName(), "12");
}

TEST_F(LevelSelectionTest, ATapOnAnOpenLevelLoadsItsScene) {
  // The scene named by the level's number, here a stand-in so no map is needed.
  SceneRegistry::RegisterScene("5", 7, [](World& w) {
    w.CreateObject("level five");
    return true;
  });
  ControlManager::SetUnlookLevel(5);
  auto parts = Open();
  parts.levels[4]->OnClick();
  t.Frames(1);
  EXPECT_EQ(t.world.sceneName(), "5");
}

TEST_F(LevelSelectionTest, ArrowsPageWithinThreePages) {
  auto parts = Open();
  MenuLeverManager* screen = parts.screen;
  screen->GetIndexPagePrevious();
  EXPECT_EQ(screen->countItemscroll, 0);
  // Three steps from page 0 would reach 3; the count stops at 2, the last page, just as Previous
  // stopped at 0.
  for (int i = 0; i < 3; ++i) screen->GetIndexPageNext();
  EXPECT_EQ(screen->countItemscroll, 2);
  // The count changes with the press, but the scroll view takes time to follow, so a second of
  // frames passes before its page is read.
  t.Run(1.0f);
  EXPECT_EQ(screen->uiCenterOnChild->currentPage(), 2);
  screen->GetIndexPagePrevious();
  EXPECT_EQ(screen->countItemscroll, 1);
}

TEST_F(LevelSelectionTest, TheShopButtonAddsThirtyThousandEachPress) {
  ControlManager::SetCoin(5);
  auto parts = Open();
  parts.screen->ShowFormShop();
  parts.screen->ShowFormShop();
  // 5 plus two presses of 30000 is 60005, and the label follows without a frame in between.
  EXPECT_EQ(ControlManager::GetCoin(), 60005);
  EXPECT_EQ(parts.screen->lbCoin->text(), "60005");
}

TEST_F(LevelSelectionTest, HomeGoesBackToTheMainMenu) {
  auto parts = Open();
  parts.screen->ToHome();
  t.Frames(1);
  EXPECT_EQ(t.world.sceneName(), OneStartManager::MainMenuScene());
}

}  // namespace

namespace {

// The level skeleton stands in a plain level selection only while none is registered: ours wins in
// either order of registration.
TEST(LevelSelectionScene, OursWinsOverTheSkeletonsStandIn) {
  for (bool oursFirst : {true, false}) {
    SCOPED_TRACE(oursFirst);
    FrontEndWorld t;
    if (oursFirst) {
      FrontEndScenes::Register();
      LevelSkeleton::Register();
    } else {
      LevelSkeleton::Register();
      FrontEndScenes::Register();
    }
    EXPECT_EQ(SceneRegistry::BuildIndexOf(ControlManager::LevelSelectionScene()), 2);
    ASSERT_TRUE(t.world.LoadSceneNow(ControlManager::LevelSelectionScene()));
    // Tells the two scenes apart: MenuLeverManager belongs to the screen that FrontEndScenes
    // builds.
    EXPECT_NE(t.world.FindObjectOfType<MenuLeverManager>(), nullptr);
  }
}

}  // namespace

namespace {
TEST_F(LevelSelectionTest, TheTimeTrialSwitchSaysWhetherLevelsArePlayedAgainstTheClock) {
  // The switch is kept outside the scene, so the test sets its starting point itself and the last
  // click turns it off again.
  TimeTrial::Set(false);
  auto parts = Open();
  auto caption = [&] { return parts.timeTrial->gameObject().GetComponentInChildren<Label>(true)->text(); };
  EXPECT_EQ(caption(), "TIME TRIAL: OFF");
  parts.timeTrial->onClick();
  EXPECT_TRUE(TimeTrial::On());
  EXPECT_EQ(caption(), "TIME TRIAL: ON");
  // Coming back to level selection shows the choice still made.
  auto again = Open();
  EXPECT_EQ(again.timeTrial->gameObject().GetComponentInChildren<Label>(true)->text(), "TIME TRIAL: ON");
  again.timeTrial->onClick();
  EXPECT_FALSE(TimeTrial::On());
}
}  // namespace
