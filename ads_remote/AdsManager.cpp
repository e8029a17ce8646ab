/*
 * Turns finished rewarded videos into payments and spaces out the interstitials. A screen
 * registers a receiver, a show request relies on the number in screenShowRewardGold, and the
 * service's result goes through HandleShowResult() to UpdateNewLevel(), which pays the number
 * stored at that moment. Interstitials share none of this: they are paced by a time kept as text
 * in Common.
 */
#include "ads_remote/AdsManager.h"

#include "core/Common.h"
#include "core/EncryptManager.h"
#include "core/GameData.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

AdsManager* AdsManager::Instance() {
  if (AdsManager* current = s_instance.get()) return current;
  World* world = World::Current();
  if (!world) return nullptr;
  if (AdsManager* found = world->FindObjectOfType<AdsManager>()) {
    s_instance.Reset(found);
    return found;
  }
  AdsManager* made = world->CreateObject(DECODED("AdsManager"))->AddComponent<AdsManager>();
  if (!s_instance) s_instance.Reset(made);  // its Awake waits while the world is building
  world->DontDestroyOnLoad(&made->gameObject());
  return s_instance.get();
}

void AdsManager::Awake() {
  // A second instance leaves before touching s_instance, so the receivers registered with the
  // first stay in use.
  if (AdsManager* first = s_instance.get(); first && first != this) {
    world().Destroy(&gameObject());
    return;
  }
  s_instance.Reset(this);
  world().DontDestroyOnLoad(&gameObject());
}

AdService& AdsManager::ads() { return AdService::Of(world()); }

void AdsManager::SetRewardReceiver(int screen, Component* owner, std::function<void()> pay) {
  // With four slots this accepts 1 to 3. Registering a screen again replaces its earlier receiver.
  if (screen < 1 || screen >= static_cast<int>(receivers_.size())) {
    Log::Error(DECODED("AdsManager: no screen number ") + std::to_string(screen) + DECODED(" to pay"));
    return;
  }
  receivers_[static_cast<size_t>(screen)] = {Ref<Component>(owner), std::move(pay)};
}

void AdsManager::ShowVideoAds(int screen) {
  screenShowRewardGold = screen;
  ShowRewardBasedVideo();
}

void AdsManager::ShowRewardBasedVideo() {
  Log::Info(DECODED("Requesting a rewarded video"));
  ShowServiceRewardedAd();
}

void AdsManager::ShowServiceRewardedAd() {
  AdService& service = ads();
  // Ending here means no callback is registered, so nothing is paid for this request.
  if (!service.IsReady(AdService::kRewardedPlacement)) return;
  // The result can arrive after this component is gone; the Ref then reads as null and the result
  // is dropped.
  Ref<AdsManager> self(this);
  service.Show(AdService::kRewardedPlacement, [self](ShowResult result) {
    if (AdsManager* manager = self.get()) manager->HandleShowResult(result);
  });
}

void AdsManager::HandleShowResult(ShowResult result) {
  switch (result) {
    case ShowResult::Failed: Log::Error("The ad failed to be shown."); break;
    case ShowResult::Skipped: Log::Info("The ad was skipped before reaching the end."); break;
    case ShowResult::Finished:
      Log::Info("The ad was successfully shown.");
      UpdateNewLevel();
      break;
  }
}

void AdsManager::UpdateNewLevel() {
  int screen = screenShowRewardGold;
  if (screen < 1 || screen >= static_cast<int>(receivers_.size())) return;
  Receiver& r = receivers_[static_cast<size_t>(screen)];
  // A destroyed owner reads as null, which keeps pay() from running on a screen that no longer
  // exists.
  if (!r.pay || !r.owner) {
    Log::Error(DECODED("AdsManager: the screen to pay is not open: ") + std::to_string(screen));
    return;
  }
  r.pay();
}

bool AdsManager::YouCanViewVideoAds() { return ads().IsReady(AdService::kRewardedPlacement); }

void AdsManager::ShowAdsInterstitialDontCheck() {
  // Skips the check but still stamps the time, so the next paced interstitial waits a full
  // interval from here.
  Common::PreivousTimeViewInterstitialAds = DateTime::Now().ToText();
  ShowInterstitial();
}

void AdsManager::ShowAdsInterstitial() {
  if (YouCanViewInterstitialAds()) ShowInterstitial();
}

// Asking also claims the turn: a true answer stores the current time, whether or not an ad is then
// ready. With an interval of 90 and 30 seconds elapsed it logs 60 seconds to wait, returns false
// and leaves the stored time alone. An empty time passes at once.
bool AdsManager::YouCanViewInterstitialAds() {
  const int interval = GameData::CountTimeAndroid();
  std::string& previous = Common::PreivousTimeViewInterstitialAds;
  if (!previous.empty()) {
    if (auto when = DateTime::Parse(previous)) {
      int64_t elapsed = DateTime::Now().SecondsSince(*when);
      if (elapsed < interval) {
        Log::Error("you need wait " + std::to_string(interval - elapsed) + " seconds to view interstitial ads");
        return false;
      }
    } else {
      // Only this class writes it, so this is damage: treat it as never shown.
      Log::Error(DECODED("AdsManager: the previous interstitial time does not read as a date-time, taken as empty: ") +
                 previous);
    }
  }
  previous = DateTime::Now().ToText();
  return true;
}

void AdsManager::ShowInterstitial() {
  Log::Info("Interstitial is not ready yet");
  ShowServiceVideoAd();
}

void AdsManager::ShowServiceVideoAd() {
  AdService& service = ads();
  if (service.IsReady()) service.Show();
}

void AdsManager::TestVideoAds() { StartSequence(PayLater()); }

Sequence AdsManager::PayLater() {
  co_await Wait(2.0f);
  UpdateNewLevel();
}
