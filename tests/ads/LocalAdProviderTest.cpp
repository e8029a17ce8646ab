/*
 * Checks the simulated ad provider through its whole cycle: initialise, load, show, finish or
 * skip, cool down and be ready again. Time advances by running frames, and checks sit a little
 * before and after each threshold so that frame rounding does not decide them. Results reach the
 * callback on a later frame, so a test must tick the world before it reads them. The mode, taken
 * from a setting or set directly, changes which of these steps succeed.
 */
#include "engine/ads/LocalAdProvider.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "tests/ads/AdTestWorld.h"

namespace {

using P = LocalAdProvider;

TEST(LocalAdProvider, InitialisesOnlyWithASevenDigitIdentifierAndLoadsBeforeItIsReady) {
  AdTestWorld t;
  P& ads = t.ads();
  EXPECT_TRUE(ads.isSupported());
  // In turn: empty, one digit short, one too many, a letter inside, and a leading space that
  // brings the length to seven without seven digits.
  for (const char* bad : {"", "123456", "12345678", "12a4567", " 234567"}) {
    ads.Initialize(bad, false);
    EXPECT_FALSE(ads.isInitialized()) << bad;
  }
  EXPECT_TRUE(Log::Contains("not 7 digits"));
  EXPECT_FALSE(ads.IsReady());

  ads.Initialize(AdTestWorld::kGameId, false);
  EXPECT_TRUE(ads.isInitialized());
  EXPECT_FALSE(ads.IsReady(P::kRewardedPlacement));
  t.Run(P::kLoadSeconds - 0.2f);
  EXPECT_FALSE(ads.IsReady());
  t.Run(0.4f);
  EXPECT_TRUE(ads.IsReady());
  EXPECT_TRUE(ads.IsReady(P::kDefaultPlacement));
  EXPECT_TRUE(ads.IsReady(P::kRewardedPlacement));
  // A placement the provider does not know stays unready even after loading.
  EXPECT_FALSE(ads.IsReady("bannerOfSomeKind"));
}

TEST(LocalAdProvider, AVideoPlaysToTheEndThenCallsBackOnceOnALaterFrame) {
  AdTestWorld t;
  P& ads = t.ReadyAds();
  std::vector<ShowResult> results;
  ads.Show(P::kRewardedPlacement, [&](ShowResult r) { results.push_back(r); });
  ASSERT_TRUE(ads.isShowing());
  EXPECT_EQ(ads.video()->placement, P::kRewardedPlacement);
  EXPECT_FALSE(ads.IsReady(P::kRewardedPlacement));
  EXPECT_FALSE(ads.Skip());  // not offered yet

  t.Run(P::kVideoSeconds - 0.5f);
  EXPECT_TRUE(ads.isShowing());
  EXPECT_TRUE(results.empty());
  // 0.5 s were left, so 0.6 s carries the video past its end and lets the result arrive.
  t.Run(0.6f);
  EXPECT_FALSE(ads.isShowing());
  EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Finished});

  // Not ready for a moment after a show, then ready again.
  EXPECT_FALSE(ads.IsReady(P::kRewardedPlacement));
  t.Run(P::kCooldownSeconds + 0.1f);
  EXPECT_TRUE(ads.IsReady(P::kRewardedPlacement));
  EXPECT_EQ(results.size(), 1u);
}

TEST(LocalAdProvider, SkippingIsOfferedAfterAFewSecondsAndReportsSkipped) {
  AdTestWorld t;
  P& ads = t.ReadyAds();
  std::vector<ShowResult> results;
  // An empty placement name selects the default placement.
  ads.Show({}, [&](ShowResult r) { results.push_back(r); });
  EXPECT_EQ(ads.video()->placement, P::kDefaultPlacement);
  t.Run(P::kSkipAfterSeconds - 0.2f);
  EXPECT_FALSE(ads.video()->canSkip());
  EXPECT_FALSE(ads.Skip());
  t.Run(0.3f);
  EXPECT_TRUE(ads.video()->canSkip());
  // Skip closes the video at once but leaves the result for the next tick, so the callback cannot
  // run inside the caller's own code.
  EXPECT_TRUE(ads.Skip());
  EXPECT_FALSE(ads.isShowing());
  EXPECT_TRUE(results.empty());  // never from inside the call
  t.world.Tick(AdTestWorld::kFrame);
  EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Skipped});
}

TEST(LocalAdProvider, ShowingWhatIsNotReadyFailsWithoutAVideo) {
  AdTestWorld t;
  P& ads = t.ads();
  std::vector<ShowResult> results;
  auto record = [&](ShowResult r) { results.push_back(r); };
  ads.Show(P::kRewardedPlacement, record);  // not initialised
  ads.Initialize(AdTestWorld::kGameId, false);
  ads.Show(P::kRewardedPlacement, record);  // still loading
  EXPECT_FALSE(ads.isShowing());
  // One tick delivers the results of both refused requests, so an earlier failure is not lost when
  // another follows it.
  t.world.Tick(AdTestWorld::kFrame);
  EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Failed, ShowResult::Failed}));
}

TEST(LocalAdProvider, TheModeComesFromTheSettingAndDecidesEveryBranch) {
  struct Case {
    const char* setting;
    // ready and showsVideo differ for "fail": the provider claims to be ready, then the show ends
    // in Failed without a video. hostCard is what ShowHostInterstitial returns afterwards, and
    // "fail" does not block it.
    bool supported, initialised, ready, showsVideo, hostCard;
    std::vector<ShowResult> results;
  };
  const Case cases[] = {
      {"on", true, true, true, true, true, {ShowResult::Finished}},
      {"off", false, false, false, false, false, {ShowResult::Failed}},
      {"fail", true, true, true, false, true, {ShowResult::Failed}},
      {"sometimes", true, true, true, true, true, {ShowResult::Finished}},  // unknown: stays on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    AdTestWorld t;
    // The setting is stored before the test first asks for the provider, so that the provider
    // starts in this mode.
    SettingsStore::Current().SetString(P::kModeKey, c.setting);
    P& ads = t.ReadyAds();
    EXPECT_EQ(ads.isSupported(), c.supported);
    EXPECT_EQ(ads.isInitialized(), c.initialised);
    EXPECT_EQ(ads.IsReady(P::kRewardedPlacement), c.ready);
    std::vector<ShowResult> results;
    ads.Show(P::kRewardedPlacement, [&](ShowResult r) { results.push_back(r); });
    EXPECT_EQ(ads.isShowing(), c.showsVideo);
    t.Run(P::kVideoSeconds + 0.2f);
    EXPECT_EQ(results, c.results);
    EXPECT_EQ(ads.ShowHostInterstitial(), c.hostCard);
  }
  EXPECT_EQ(P::ParseMode("off"), P::Mode::Off);
  // Mode names are case-sensitive, and an unknown one gives no value instead of a default.
  EXPECT_EQ(P::ParseMode("OFF"), std::nullopt);
  // The flag of the program overrides the setting for the run.
  AdTestWorld t;
  SettingsStore::Current().SetString(P::kModeKey, "off");
  t.ads().SetMode(P::Mode::On);
  EXPECT_TRUE(t.ReadyAds().IsReady());
}

TEST(LocalAdProvider, TheGameLetsGoOfItsInputWhileAVideoPlaysAndTimeStandsStillForTheGameOnly) {
  AdTestWorld t;
  Input& input = t.world.Service<Input>();
  P& ads = t.ReadyAds();
  SDL_Event down{};
  down.type = SDL_KEYDOWN;
  down.key.keysym.sym = SDLK_RIGHT;
  // No key-up event follows, so the key counts as held until something else releases it.
  input.HandleEvent(down);
  t.world.Tick(AdTestWorld::kFrame);
  ASSERT_TRUE(input.GetKey(SDLK_RIGHT));

  t.world.setTimeScale(0);  // the host card comes while the game is paused
  ads.ShowHostInterstitial();
  t.world.Tick(AdTestWorld::kFrame);
  // The video takes the focus away and releases the held key; otherwise the player would go on
  // running right behind the card.
  EXPECT_FALSE(input.GetKey(SDLK_RIGHT));
  EXPECT_FALSE(input.hasFocus());
  // The time scale is still 0, so the video has to count unscaled time or it would not end and
  // give the focus back.
  t.Run(P::kVideoSeconds + 0.1f);
  EXPECT_FALSE(ads.isShowing());
  EXPECT_TRUE(input.hasFocus());
}

}  // namespace
