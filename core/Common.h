#pragma once
#include <string>

// Plain key names and start values shared by the saved counters, the menu and the ad pacing.
// These keys are written as they stand (not scrambled): the remote settings and the host use them too.
struct Common {
  // The game has this many levels; nothing offers, sells or unlocks one past the last.
  static constexpr int kLastLevel = 48;
  // The scene after the last level, before the game starts over at level 1.
  static constexpr const char* kEndingScene = "Ending";

  static constexpr const char* CountTimesPlayGame = "Count_Times_Play_Game";
  static constexpr const char* LAST_DAY_GET_DAILY = "last_day_daily";
  static constexpr const char* DAILY_COUNT = "daily_count";
  static constexpr const char* CountTime_Android = "CountTime_android";
  static constexpr const char* CountTimeIOS = "CountTime_IOS";
  static constexpr const char* ShowAdsFirst = "Show_Ads_First";
  static constexpr const char* DataAsJson = "Data_As_Json";

  // Interstitial intervals in seconds until the saved or remote value is known.
  static inline int CountTimeAndroid = 20;
  static inline int CountTimeiOS = 20;

  // True until the first Play of this run.
  static inline bool IsFirstOpenGame = true;
  // Local date-time text of the last video interstitial; empty until one was shown this run.
  static inline std::string PreivousTimeViewInterstitialAds;
};
