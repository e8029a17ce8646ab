#pragma once
#include "core/LevelAds.h"

// The level controller's ads: the process-wide ad pacing and analytics, with the level's gold
// video as the shop's reward screen (3).
class AdsForLevel : public LevelAds {
 public:
  static constexpr int kGoldScreen = 3;

  void LogEvent(const std::string& name) override;
  void ShowInterstitial() override;
  void SetGoldReceiver(Component* owner, std::function<void()> pay) override;
  void ShowGoldVideo() override;
};
