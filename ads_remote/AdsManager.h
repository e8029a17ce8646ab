#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"
#include "engine/ads/AdService.h"

// Drives the video-ad service for the whole run: rewarded videos that pay the screen that asked for
// them, and a plain video interstitial paced by the saved interval. One instance lives across scene
// loads; a second one met in a later scene removes its own object.
//
// Screens are paid through receivers they register under their screen number (1 main menu, 2 level
// selection, 3 level), so this class needs none of their headers.
class AdsManager : public Component {
 public:
  // The instance of the run; made on a new object of the current world when there is none yet.
  static AdsManager* Instance();

  int screenShowRewardGold = 0;             // the screen that asked last; other than 1, 2, 3 pays nothing
  static inline std::string outputMessage;  // a message slot nothing reads

  // Screen `screen` is paid by `pay` while `owner` lives (a screen registers itself when it starts).
  void SetRewardReceiver(int screen, Component* owner, std::function<void()> pay);

  void ShowVideoAds(int screen);
  void ShowRewardBasedVideo();
  void ShowServiceRewardedAd();
  void HandleShowResult(ShowResult result);
  void UpdateNewLevel();
  bool YouCanViewVideoAds();

  void ShowAdsInterstitialDontCheck();
  void ShowAdsInterstitial();
  bool YouCanViewInterstitialAds();
  void ShowInterstitial();
  void ShowServiceVideoAd();

  // Pays the pending reward 2 s later without any ad (a test hook).
  void TestVideoAds();

 protected:
  void Awake() override;

 private:
  Sequence PayLater();
  AdService& ads();

  struct Receiver {
    Ref<Component> owner;
    std::function<void()> pay;
  };
  std::array<Receiver, 4> receivers_;  // by screen number; 0 unused
  static inline Ref<AdsManager> s_instance;
};
