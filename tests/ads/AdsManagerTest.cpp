/*
 * Plays videos through AdsManager on the local ad provider and checks who gets coins and when an
 * interstitial is allowed. Each PaidScreen registers a callback under its number; a finished video
 * runs the one whose number screenShowRewardGold holds when the result arrives, so coin total and
 * label show who was paid. Two times run side by side: loading, playback and cooldown follow world
 * ticks, while the interstitial interval follows the fixture's own clock and moves only when a
 * test changes it.
 */
#include "ads_remote/AdsManager.h"

#include <gtest/gtest.h>

#include <string>

#include "core/Common.h"
#include "core/ControlManager.h"
#include "core/GameData.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/SceneRegistry.h"
#include "tests/ads/AdTestWorld.h"

namespace {

using P = LocalAdProvider;

// Stands in for a screen with a watch-video button: it registers to be paid, and a payment adds
// 100 coins and rewrites its coin label.
class PaidScreen : public Component {
 public:
  // Start reads this, so it has to be set after AddComponent and before the first tick.
  int screen = 0;
  std::string label;

 protected:
  void Start() override {
    AdsManager::Instance()->SetRewardReceiver(screen, this, [this] {
      // SetCoin adds to the balance instead of replacing it: a second payment leaves 200.
      ControlManager::SetCoin(100);
      label = std::to_string(ControlManager::GetCoin());
    });
  }
};

class AdsManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    DateTime::SetClock([this] { return now; });
    // This text is static and outlives the world, so a time kept by one test would make the next
    // one wait.
    Common::PreivousTimeViewInterstitialAds.clear();
    for (int s = 1; s <= 3; ++s) {
      PaidScreen* screen = t.world.CreateObject("screen " + std::to_string(s))->AddComponent<PaidScreen>();
      screen->screen = s;
      screens[s] = screen;
    }
    manager = AdsManager::Instance();
    // Lets each screen's Start run, so that all three are registered before a test body begins.
    t.world.Tick(AdTestWorld::kFrame);
  }
  void TearDown() override {
    // The installed clock captures the fixture and must not outlive it.
    DateTime::SetClock({});
    Common::PreivousTimeViewInterstitialAds.clear();
  }
  // Plays a shown video to its end, and the frame that delivers the result.
  void PlayOut() { t.Run(P::kVideoSeconds + 0.2f); }

  AdTestWorld t;
  int64_t now = 1714566600;
  // Indexed by screen number; slot 0 stays null.
  PaidScreen* screens[4] = {};
  AdsManager* manager = nullptr;
};

TEST_F(AdsManagerTest, OneInstanceLivesAcrossScenesAndASecondCopyRemovesItself) {
  SceneRegistry::RegisterScene("AdsManagerLater", 910, [](World& w) {
    w.CreateObject("second ads manager")->AddComponent<AdsManager>();
    return true;
  });
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(AdsManager::Instance(), manager);
  // A mark on the first instance, looked for again once the second copy has had a tick to remove
  // itself.
  manager->screenShowRewardGold = 2;
  ASSERT_TRUE(t.world.LoadSceneNow("AdsManagerLater"));
  t.world.Tick(AdTestWorld::kFrame);
  EXPECT_EQ(AdsManager::Instance(), manager);
  EXPECT_EQ(manager->screenShowRewardGold, 2);
  EXPECT_EQ(t.world.Find("second ads manager", true), nullptr);
}

TEST_F(AdsManagerTest, AFinishedVideoPaysTheScreenThatAskedLast) {
  t.ReadyAds();
  manager->ShowVideoAds(1);
  ASSERT_TRUE(t.ads().isShowing());
  manager->ShowVideoAds(2);  // asked while the first plays: not shown, but now the one to pay
  PlayOut();
  EXPECT_EQ(ControlManager::GetCoin(), 100);
  EXPECT_EQ(screens[2]->label, "100");
  EXPECT_EQ(screens[1]->label, "");
  EXPECT_TRUE(Log::Contains("The ad was successfully shown."));

  // The level sets its number itself and asks directly.
  t.Run(P::kCooldownSeconds + 0.1f);
  manager->screenShowRewardGold = 3;
  manager->ShowRewardBasedVideo();
  PlayOut();
  EXPECT_EQ(screens[3]->label, "200");
}

TEST(AdsManagerPaying, OnlyAFinishedVideoForAKnownOpenScreenPays) {
  struct Case {
    const char* what;
    const char* mode;
    int screen;
    bool skip, destroyScreen;
    const char* logLine;
  };
  // Only screen 1 registers, so in the first two cases the video finishes but 0 and 7 find no
  // receiver.
  const Case cases[] = {
      {"screen never set", "on", 0, false, false, "The ad was successfully shown."},
      {"no such screen", "on", 7, false, false, "The ad was successfully shown."},
      {"skipped", "on", 1, true, false, "The ad was skipped before reaching the end."},
      {"failed", "fail", 1, false, false, "The ad failed to be shown."},
      {"screen closed", "on", 1, false, true, "the screen to pay is not open"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AdTestWorld w;
    // Comes after the world, whose constructor installs the fresh store, and before ReadyAds
    // initialises the provider.
    SettingsStore::Current().SetString(P::kModeKey, c.mode);
    PaidScreen* screen = w.world.CreateObject("screen")->AddComponent<PaidScreen>();
    screen->screen = 1;
    AdsManager* m = AdsManager::Instance();
    w.ReadyAds();
    // ReadyAds has ticked the world, so the screen did register: this is a receiver that went
    // away, not one that never came.
    if (c.destroyScreen) w.world.Destroy(&screen->gameObject());
    m->screenShowRewardGold = c.screen;
    m->ShowRewardBasedVideo();
    if (c.skip) {
      w.Run(P::kSkipAfterSeconds + 0.1f);
      ASSERT_TRUE(w.ads().Skip());
    }
    // Runs on after a skip or a failure too, so that a late payment would still be caught.
    w.Run(P::kVideoSeconds + 0.2f);
    EXPECT_EQ(ControlManager::GetCoin(), 0);
    EXPECT_TRUE(Log::Contains(c.logLine));
  }
}

TEST_F(AdsManagerTest, ANotReadyVideoPaysNothingAndChangesNothing) {
  t.ads().Initialize(AdTestWorld::kGameId, false);  // still loading
  ASSERT_FALSE(manager->YouCanViewVideoAds());
  Log::ClearCaptured();
  manager->ShowVideoAds(1);
  EXPECT_FALSE(t.ads().isShowing());
  PlayOut();
  EXPECT_EQ(ControlManager::GetCoin(), 0);
  EXPECT_EQ(screens[1]->label, "");
  EXPECT_FALSE(Log::Contains("The ad"));       // no result at all
  EXPECT_TRUE(manager->YouCanViewVideoAds());  // the provider went on loading undisturbed
}

TEST_F(AdsManagerTest, TheTestHookPaysTwoSecondsLaterWithoutAnAd) {
  manager->screenShowRewardGold = 2;
  manager->TestVideoAds();
  // Just short of the two seconds; the next 0.2 s brings the total to 2.1 s and past them.
  t.Run(1.9f);
  EXPECT_EQ(ControlManager::GetCoin(), 0);
  t.Run(0.2f);
  EXPECT_EQ(screens[2]->label, "100");
  EXPECT_FALSE(t.ads().isShowing());
}

TEST_F(AdsManagerTest, TheVideoInterstitialWaitsForTheSavedInterval) {
  ASSERT_EQ(GameData::CountTimeAndroid(), 20);
  // Empty previous time: allowed at once, and the time is kept.
  EXPECT_TRUE(manager->YouCanViewInterstitialAds());
  EXPECT_EQ(Common::PreivousTimeViewInterstitialAds, DateTime(now).ToText());

  now += 5;
  Log::ClearCaptured();
  EXPECT_FALSE(manager->YouCanViewInterstitialAds());
  EXPECT_TRUE(Log::Contains("ERROR you need wait 15 seconds to view interstitial ads"));
  // A refusal leaves the kept time alone. If it were rewritten, asking again and again would put
  // the next interstitial off each time.
  EXPECT_EQ(Common::PreivousTimeViewInterstitialAds, DateTime(now - 5).ToText());

  now += 15;  // exactly the interval
  EXPECT_TRUE(manager->YouCanViewInterstitialAds());
  EXPECT_EQ(Common::PreivousTimeViewInterstitialAds, DateTime(now).ToText());

  // A damaged text counts as empty, with a line saying so.
  Common::PreivousTimeViewInterstitialAds = "13/45/20xx 99:00";
  Log::ClearCaptured();
  // The clock has not moved since the last grant, so a yes here can only come from treating the
  // text as empty.
  EXPECT_TRUE(manager->YouCanViewInterstitialAds());
  EXPECT_TRUE(Log::Contains("does not read as a date-time"));
  EXPECT_EQ(Common::PreivousTimeViewInterstitialAds, DateTime(now).ToText());
}

TEST_F(AdsManagerTest, TheVideoInterstitialShowsTheDefaultPlacementWhenReady) {
  // Records the time although no ad appears, which is why the checked call below is refused.
  manager->ShowAdsInterstitialDontCheck();  // nothing ready: only the time and the log line
  EXPECT_FALSE(t.ads().isShowing());
  EXPECT_TRUE(Log::Contains("INFO Interstitial is not ready yet"));
  EXPECT_EQ(Common::PreivousTimeViewInterstitialAds, DateTime(now).ToText());

  t.ReadyAds();
  manager->ShowAdsInterstitial();  // within the interval of the one just recorded
  EXPECT_FALSE(t.ads().isShowing());
  // ReadyAds ticked the world but left this clock alone, so the full 20 seconds have to be added
  // here.
  now += 20;
  manager->ShowAdsInterstitial();
  ASSERT_TRUE(t.ads().isShowing());
  EXPECT_EQ(t.ads().video()->placement, P::kDefaultPlacement);
  PlayOut();
  EXPECT_EQ(ControlManager::GetCoin(), 0);  // an interstitial pays nothing
}

}  // namespace
