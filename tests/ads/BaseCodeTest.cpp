/*
 * Checks how the BaseCode component turns game calls into interstitials, rewarded videos and
 * analytics events. The fixture replaces the clock with a number the tests move by hand, so the
 * interval between interstitials can be probed to the second, while videos advance with the frames
 * that Run and Tick play. The clock and the debug flag outlive a test, so both are set before it
 * and put back after it.
 */
#include "ads_remote/BaseCode.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ads/HostActivity.h"
#include "engine/web/RemoteSettings.h"
#include "tests/ads/AdTestWorld.h"
#include "tests/support/TempFolder.h"

namespace {

using P = LocalAdProvider;

class BaseCodeTest : public testing::Test {
 protected:
  void SetUp() override {
    // The lambda reads the fixture's own now, so TearDown has to remove it before the fixture is
    // destroyed.
    DateTime::SetClock([this] { return now; });
    BaseCode::isDebugBuild = false;
    base = t.world.CreateObject("bridge")->AddComponent<BaseCode>();
    t.world.Tick(AdTestWorld::kFrame);  // Start: the interval's clock starts now
  }
  void TearDown() override {
    DateTime::SetClock({});
    BaseCode::isDebugBuild = false;
  }
  // The first call creates the host in this world, so a test that needs the hostless case must
  // hold this call back.
  HostActivity& Host() { return t.world.Service<HostActivity>(); }

  AdTestWorld t;
  int64_t now = 1714566600;
  BaseCode* base = nullptr;
};

TEST_F(BaseCodeTest, StartingInitialisesTheAdServiceWithTheBuildIdentifier) {
  EXPECT_EQ(BaseCode::Instance(), base);
  EXPECT_TRUE(t.ads().isInitialized());
  EXPECT_EQ(t.ads().gameId(), BaseCode::AdGameId());
  EXPECT_TRUE(AdService::IsValidGameId(BaseCode::AdGameId()));
  EXPECT_TRUE(Log::Contains("Ad service initialised: true"));
}

TEST_F(BaseCodeTest, TheHostInterstitialComesOnlyStrictlyAfterTheRemoteInterval) {
  HostActivity& host = Host();
  struct Step {
    int64_t at;  // seconds after the bridge started
    int shownSoFar;
  };
  // Twice within 90 s shows once; exactly 90 s after the last one is not yet enough.
  for (const Step& s : {Step{10, 0}, Step{90, 0}, Step{91, 1}, Step{100, 1}, Step{181, 1}, Step{182, 2}}) {
    // No frame is ticked here, so now alone decides: 181 - 91 = 90 is refused, 182 - 91 = 91 shows
    // the second card.
    now = 1714566600 + s.at;
    BaseCode::ShowInters();
    EXPECT_EQ(host.interstitialsShown(), s.shownSoFar) << "at " << s.at;
  }
  EXPECT_EQ(t.ads().video()->placement, P::kHostPlacement);

  // The interval is the remote "AdCountTime".
  t.world.Service<RemoteSettings>().Apply(R"({"AdCountTime": 30})", "test");
  // The last card came at 182, so 212 is exactly 30 s later and refused, and 213 passes.
  now += 30;
  BaseCode::ShowInters();
  EXPECT_EQ(host.interstitialsShown(), 2);
  now += 1;
  BaseCode::ShowInters();
  EXPECT_EQ(host.interstitialsShown(), 3);
}

TEST_F(BaseCodeTest, NoHostOrADebugBuildShowsNothingAndKeepsTheClock) {
  // 100 s is already past the interval. Had either refused call below restarted the count, the
  // last one would come 0 s after it and show nothing.
  now += 100;
  BaseCode::ShowInters();  // no host in this world yet
  EXPECT_FALSE(t.ads().isShowing());
  BaseCode::LogEvent("MainMenu");

  HostActivity& host = Host();
  BaseCode::isDebugBuild = true;
  BaseCode::ShowInters();
  EXPECT_EQ(host.interstitialsShown(), 0);
  // The event sent before the host existed was dropped, not kept for later.
  EXPECT_TRUE(host.analytics().events().empty());

  BaseCode::isDebugBuild = false;
  BaseCode::ShowInters();  // the interval still counts from the start
  EXPECT_EQ(host.interstitialsShown(), 1);
}

TEST_F(BaseCodeTest, TheAnalyticsFileHoldsTheEventsInOrder) {
  TempFolder folder;
  const std::string path = folder.File(AnalyticsSink::kFileName);
  ASSERT_TRUE(Host().analytics().Open(path));
  const std::vector<std::string> sent{"MainMenu", "CountTimesPlayGame25", "RewardOnScreenSelectLevel",
                                      "RewardOnScreenShop"};
  for (const std::string& e : sent) {
    BaseCode::LogEvent(e);
    ++now;
  }
  // The sink is still open while the file is read, so the records must reach the file without
  // waiting for it to close.
  std::ifstream in(path);
  std::vector<std::string> written;
  for (std::string line; std::getline(in, line);) written.push_back(nlohmann::json::parse(line).at("text"));
  EXPECT_EQ(written, sent);
  ASSERT_EQ(Host().analytics().events().size(), sent.size());
  EXPECT_EQ(Host().analytics().events().back().time, now - 1);
}

TEST_F(BaseCodeTest, RewardedCallbacksFollowTheResult) {
  t.Run(P::kLoadSeconds + 0.1f);
  int rewarded = 0, skipped = 0;
  base->ShowRewarded([&] { ++rewarded; });
  ASSERT_EQ(t.ads().video()->placement, P::kRewardedPlacement);
  t.Run(P::kVideoSeconds + 0.2f);
  EXPECT_EQ(rewarded, 1);

  t.Run(P::kCooldownSeconds + 0.1f);
  // Passing a skip callback selects the default placement, which can be skipped, in place of the
  // rewarded one.
  base->ShowRewarded([&] { ++rewarded; }, [&] { ++skipped; });
  ASSERT_EQ(t.ads().video()->placement, P::kDefaultPlacement);
  t.Run(P::kSkipAfterSeconds + 0.1f);
  ASSERT_TRUE(t.ads().Skip());
  t.world.Tick(AdTestWorld::kFrame);
  EXPECT_EQ(rewarded, 1);
  EXPECT_EQ(skipped, 1);

  // Not ready: nothing shown and nothing called; a failed show calls nothing either.
  base->ShowRewarded([&] { ++rewarded; }, [&] { ++skipped; });
  // The request above falls in the cooldown after the skip. In Fail mode the provider still
  // reports ready, so the next request goes through and ends in Failed, which runs neither
  // callback.
  t.ads().SetMode(P::Mode::Fail);
  t.Run(P::kCooldownSeconds + 0.1f);
  base->ShowRewarded([&] { ++rewarded; }, [&] { ++skipped; });
  t.Run(0.5f);
  EXPECT_EQ(rewarded, 1);
  EXPECT_EQ(skipped, 1);
}

}  // namespace
