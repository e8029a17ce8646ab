#include <cstdint>

#include "ads_remote/AdsManager.h"
#include "ads_remote/BaseCode.h"
#include "engine/DateTime.h"
#include "engine/ads/AnalyticsSink.h"
#include "engine/ads/HostActivity.h"
#include "engine/ads/LocalAdProvider.h"
#include "tests/level/LevelHarness.h"

namespace {
// The level's forms with the local ad provider behind them, as a desktop player meets them.
class AdsInLevel : public LevelHarness {
 protected:
  void SetUp() override {
    LevelHarness::SetUp();
    DateTime::SetClock([this] { return now_; });
    BaseCode::isDebugBuild = false;
    world_.Service<HostActivity>();  // the host application, as the program sets it up
  }
  void TearDown() override {
    DateTime::SetClock({});
    LevelHarness::TearDown();
  }
  bool EventSent(const std::string& text) {
    for (const auto& e : world_.Service<HostActivity>().analytics().events())
      if (e.text == text) return true;
    return false;
  }
  int64_t now_ = 1767225600;
};

TEST_F(AdsInLevel, PausingShowsTheHostCardOnlyOnceTheIntervalHasPassed) {
  LocalAdProvider& ads = world_.Service<LocalAdProvider>();
  StartAndPlay();
  now_ += 60;
  Tap(parts().pause);
  EXPECT_FALSE(ads.isShowing());
  Tap(parts().resume);

  now_ += 31;  // 91 s of play since the level began
  Tap(parts().pause);
  EXPECT_TRUE(ads.isShowing());
  Run(LocalAdProvider::kVideoSeconds + 0.5f);  // plays out on the real clock while the game is paused
  EXPECT_FALSE(ads.isShowing());
  EXPECT_EQ(world_.timeScale(), 0.0f);
  Tap(parts().resume);
  Tap(parts().pause);  // the interval starts again from the card just shown
  EXPECT_FALSE(ads.isShowing());
}

TEST_F(AdsInLevel, TheWatchVideoButtonPlaysTheVideoAndAFinishedOnePaysAHundredCoins) {
  ControlManager::SetCoin(5);
  LocalAdProvider& ads = world_.Service<LocalAdProvider>();
  StartAndPlay();
  ASSERT_TRUE(ads.IsReady("rewardedVideo"));
  Tap(parts().watchGold);
  EXPECT_TRUE(ads.isShowing());
  EXPECT_EQ(ControlManager::GetCoin(), 5);
  Run(LocalAdProvider::kVideoSeconds + 0.5f);
  EXPECT_FALSE(ads.isShowing());
  EXPECT_EQ(ControlManager::GetCoin(), 105);
  EXPECT_EQ(Text(level().lbCoin), "105");
  EXPECT_TRUE(EventSent("RewardOnScreenShop"));
}

TEST_F(AdsInLevel, ASkippedVideoPaysNothing) {
  ControlManager::SetCoin(5);
  LocalAdProvider& ads = world_.Service<LocalAdProvider>();
  StartAndPlay();
  Tap(parts().watchGold);
  ASSERT_TRUE(ads.isShowing());
  EXPECT_FALSE(ads.Skip());  // not offered yet
  Run(LocalAdProvider::kSkipAfterSeconds + 0.1f);
  EXPECT_TRUE(ads.Skip());
  Run(0.5f);
  EXPECT_EQ(ControlManager::GetCoin(), 5);
}
}  // namespace
