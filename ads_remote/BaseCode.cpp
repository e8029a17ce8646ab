/*
 * Limits the host's interstitial by a clock and passes rewarded-ad results on to stored callbacks.
 * The host calls are static and look up the current world each time, while the rewarded calls need
 * a live component. Start and each interstitial handed to the host set the shared lastAdsTime, and
 * IsInterReady measures from it.
 */
#include "ads_remote/BaseCode.h"

#include "core/EncryptManager.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ads/HostActivity.h"
#include "engine/web/RemoteSettings.h"

#ifdef NDEBUG
bool BaseCode::isDebugBuild = false;
#else
bool BaseCode::isDebugBuild = true;
#endif

const char* BaseCode::AdGameId() { return BRICKLEAP_AD_GAME_ID; }

void BaseCode::Awake() { s_instance.Reset(this); }

void BaseCode::Start() {
  // Counting from now makes the first interstitial wait a whole gap after the start.
  lastAdsTime = DateTime::Now();
  countToAds = 1;
  AdService& ads = AdService::Of(world());
  if (ads.isSupported() && !ads.isInitialized()) {
    ads.Initialize(AdGameId(), false);
    Log::Info(DECODED("Ad service initialised: ") + (ads.isInitialized() ? "true" : "false"));
  }
}

bool BaseCode::IsInterReady() {
  World* world = World::Current();
  int gap = kDefaultAdCountTime;
  if (world) gap = world->Service<RemoteSettings>().GetInt("AdCountTime", kDefaultAdCountTime);
  double elapsed = static_cast<double>(DateTime::Now().SecondsSince(lastAdsTime));
  // The comparison is strict: with a gap of 90, 90 elapsed seconds are not enough and 91 are.
  return elapsed > gap;
}

void BaseCode::ShowInters() {
  if (!IsInterReady() || isDebugBuild) return;
  if (HostActivity* host = getCurrentActivity()) {
    host->Call("s");
    // The clock moves only when a host took the call, so a missing host does not delay the next
    // try.
    lastAdsTime = DateTime::Now();
  }
}

void BaseCode::LogEvent(const std::string& customEvent) {
  if (HostActivity* host = getCurrentActivity()) host->Call("l", {customEvent});
}

HostActivity* BaseCode::getCurrentActivity() {
  World* world = World::Current();
  return world ? HostActivity::Current(*world) : nullptr;
}

bool BaseCode::IsRewardReady() { return AdService::Of(world()).IsReady(); }

AdService::ResultCallback BaseCode::Handler() {
  // A result that comes after this component is gone finds an empty Ref and is dropped.
  Ref<BaseCode> self(this);
  return [self](ShowResult result) {
    if (BaseCode* b = self.get()) b->AdCallbackhanler(result);
  };
}

void BaseCode::ShowRewarded(RewardCallback onComplete) {
  // Stored before the ad is shown, so the callback is in place whenever the result comes.
  onRewardedReward = std::move(onComplete);
  AdService& ads = AdService::Of(world());
  if (ads.IsReady(AdService::kRewardedPlacement)) ads.Show(AdService::kRewardedPlacement, Handler());
}

void BaseCode::ShowRewarded(RewardCallback onComplete, RewardCallback onFail) {
  onRewardedReward = std::move(onComplete);
  onRewardSkip = std::move(onFail);
  if (IsRewardReady()) AdService::Of(world()).Show({}, Handler());
}

void BaseCode::AdCallbackhanler(ShowResult result) {
  if (result == ShowResult::Skipped && onRewardSkip) onRewardSkip();
  else if (result == ShowResult::Finished && onRewardedReward) onRewardedReward();
}
