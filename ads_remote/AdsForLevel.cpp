/*
 * Passes the level's events and interstitials to BaseCode's static calls and its gold video to
 * AdsManager; the video calls do nothing when Instance() returns null.
 */
#include "ads_remote/AdsForLevel.h"

#include <utility>

#include "ads_remote/AdsManager.h"
#include "ads_remote/BaseCode.h"

void AdsForLevel::LogEvent(const std::string& name) { BaseCode::LogEvent(name); }

void AdsForLevel::ShowInterstitial() { BaseCode::ShowInters(); }

void AdsForLevel::SetGoldReceiver(Component* owner, std::function<void()> pay) {
  if (AdsManager* ads = AdsManager::Instance()) ads->SetRewardReceiver(kGoldScreen, owner, std::move(pay));
}

void AdsForLevel::ShowGoldVideo() {
  if (AdsManager* ads = AdsManager::Instance()) {
    // Set before the request, since UpdateNewLevel() reads this number to choose whom to pay.
    ads->screenShowRewardGold = kGoldScreen;
    ads->ShowRewardBasedVideo();
  }
}
