#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

// The persistent keeper of the play counters and ad values. The first one made loads them and stays
// across scene loads; a copy met in a later scene removes itself. All values are process-wide.
class GameData : public Component {
 public:
  static GameData* Instance() { return s_instance.get(); }

  // Properties: reading uses the in-memory copy; writing sets it and stores it at once.
  static int CountTimesPlayGame() { return _CountTimesPlayGame; }
  static void SetCountTimesPlayGame(int value);
  static int CountTimeAndroid() { return _CountTimeAndroid; }
  static void SetCountTimeAndroid(int value);
  static int CountTimeiOS() { return _CountTimeiOS; }
  static void SetCountTimeiOS(int value);
  static int ShowAdsFirst() { return _ShowAdsFirst; }
  static void SetShowAdsFirst(int value);
  // Empty while no remote list text is known.
  static const std::string& DataAsJson() { return _DataAsJson; }
  static void SetDataAsJson(const std::string& value);

  // These go to the store on every call; the two writers flush it at once.
  static std::string getLastDayDaily();
  static void setLastDayDaily();
  static int getDailyCount();
  static void addDailyCount(int amount);

  // The more-games list, filled from the remote settings; the three arrays share one order.
  static inline std::vector<std::string> arrName;
  static inline std::vector<std::string> arrlink;
  static inline std::vector<std::string> arrlinkimage;
  static inline int lengtMoregame = 0;

 protected:
  void Awake() override;

 private:
  static void LoadData();

  static inline Ref<GameData> s_instance;
  static inline int _CountTimeiOS = 20;
  static inline int _CountTimeAndroid = 20;
  static inline int _ShowAdsFirst = 0;
  static inline int _CountTimesPlayGame = 0;
  static inline std::string _DataAsJson;
};
