#include <gtest/gtest.h>

#include "engine/ui/Label.h"
#include "front_end/MenuControlManager.h"
#include "front_end/MenuLeverManager.h"
#include "tests/front_end/FrontEndWorld.h"

namespace {

// The watch-video button of the main menu (screen 1) and of level selection (screen 2): a finished
// video pays that screen 100 coins and rewrites its label; the button hides for the visit.
TEST(FrontEndReward, AFinishedVideoPaysTheScreenThatAsked) {
  for (int screen : {1, 2}) {
    SCOPED_TRACE(screen);
    FrontEndWorld t;
    ControlManager::SetCoin(40);
    const std::string scene = screen == 1 ? OneStartManager::MainMenuScene() : ControlManager::LevelSelectionScene();
    ASSERT_TRUE(t.world.LoadSceneNow(scene));
    t.Run(LocalAdProvider::kLoadSeconds + 0.2f);  // the menu starts the ad service; it loads
    Label* coins = nullptr;
    GameObject* button = nullptr;
    if (screen == 1) {
      auto* menu = t.world.FindObjectOfType<MenuControlManager>();
      menu->ShowVideoGold();
      coins = menu->lbCoin.get();
      button = menu->btWatchGold.get();
      EXPECT_TRUE(t.Sent("RewardOnScreenMainMenu"));
    } else {
      auto* selection = t.world.FindObjectOfType<MenuLeverManager>();
      selection->ShowVideoGold();
      coins = selection->lbCoin.get();
      button = selection->btWatchGold.get();
      EXPECT_TRUE(t.Sent("RewardOnScreenSelectLevel"));
    }
    EXPECT_FALSE(button->activeSelf());
    ASSERT_TRUE(t.world.Service<LocalAdProvider>().isShowing());
    EXPECT_EQ(coins->text(), "40");
    t.Run(LocalAdProvider::kVideoSeconds + 0.2f);
    EXPECT_EQ(ControlManager::GetCoin(), 140);
    EXPECT_EQ(coins->text(), "140");
  }
}

TEST(FrontEndReward, ASkippedVideoPaysNothing) {
  FrontEndWorld t;
  ASSERT_TRUE(t.world.LoadSceneNow(OneStartManager::MainMenuScene()));
  t.Run(LocalAdProvider::kLoadSeconds + 0.2f);
  t.world.FindObjectOfType<MenuControlManager>()->ShowVideoGold();
  t.Run(LocalAdProvider::kSkipAfterSeconds + 0.1f);
  ASSERT_TRUE(t.world.Service<LocalAdProvider>().Skip());
  t.Run(0.5f);
  EXPECT_EQ(ControlManager::GetCoin(), 0);
}

}  // namespace
