#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Ref.h"
#include "engine/ads/AdService.h"

class HostActivity;

// The bridge to the host application: its own interstitial, no more often than the remote interval
// "AdCountTime" (default 90 s), and named analytics events. The host calls work from anywhere (they
// need no scene object); starting a BaseCode resets the interval's clock and starts the ad service.
class BaseCode : public Component {
 public:
  using RewardCallback = std::function<void()>;
  static constexpr int kDefaultAdCountTime = 90;

  // The last one created (null once its scene has ended).
  static BaseCode* Instance() { return s_instance.get(); }
  // The ad service's game identifier, a setting of the build.
  static const char* AdGameId();

  // When the host interstitial was last shown; process-wide.
  static inline DateTime lastAdsTime;
  // Debug builds (CMAKE_BUILD_TYPE=Debug) never show the host interstitial. Tests may set it.
  static bool isDebugBuild;

  RewardCallback onRewardedReward;
  RewardCallback onRewardSkip;
  int countToAds = 0;  // nothing reads it

  static bool IsInterReady();
  static void ShowInters();
  static void LogEvent(const std::string& customEvent);
  static HostActivity* getCurrentActivity();

  bool IsRewardReady();
  void ShowRewarded(RewardCallback onComplete);
  void ShowRewarded(RewardCallback onComplete, RewardCallback onFail);
  void AdCallbackhanler(ShowResult result);

 protected:
  void Awake() override;
  void Start() override;

 private:
  AdService::ResultCallback Handler();
  static inline Ref<BaseCode> s_instance;
};
