#pragma once
#include <functional>
#include <string>

class Component;

// What the level controller asks of the ad and analytics services, which live in ads_remote/ above
// this folder. The level's scene builder hands the controller one; without it the level plays
// with no ads and reports nothing.
class LevelAds {
 public:
  virtual ~LevelAds() = default;
  virtual void LogEvent(const std::string& name) = 0;
  // A break between moments of play (pause, shop, game over, level won); the pacing decides.
  virtual void ShowInterstitial() = 0;
  // Who is paid when the level's gold video was watched to the end, for as long as owner lives.
  virtual void SetGoldReceiver(Component* owner, std::function<void()> pay) = 0;
  virtual void ShowGoldVideo() = 0;
};
