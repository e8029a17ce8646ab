#include "front_end/Achievements.h"

#include "core/Common.h"
#include "core/ControlManager.h"
#include "core/LevelRecords.h"

namespace {
bool Won(int level) { return LevelRecords::Get(level).centiseconds > 0; }

bool AnyLevelUnder(int centiseconds) {
  for (int n = 1; n <= Common::kLastLevel; ++n) {
    const int best = LevelRecords::Get(n).centiseconds;
    if (best > 0 && best < centiseconds) return true;
  }
  return false;
}
}  // namespace

const std::vector<Achievements::Entry>& Achievements::All() {
  static const std::vector<Entry> all = {
      {"FIRST STEPS", "WIN LEVEL 1", "ui_icon_check", [] { return Won(1); }},
      {"CASTLE CRASHER", "BEAT A CASTLE BOSS", "ui_icon_boss", [] { return ControlManager::GetKillBoss() >= 1; }},
      {"STOMPER", "DEFEAT 100 ENEMIES", "ui_icon_jump", [] { return ControlManager::GetKillEnemy() >= 100; }},
      {"TREASURE HUNTER", "FIND 5 HIDDEN BLOCKS", "ui_icon_lock", [] { return ControlManager::GetBoxHiden() >= 5; }},
      {"QUICK FEET", "WIN A LEVEL IN 0:30", "ui_icon_fire", [] { return AnyLevelUnder(3000); }},
      {"COIN COLLECTOR", "HOLD 1000 COINS", "ui_icon_coin", [] { return ControlManager::GetCoin() >= 1000; }},
      {"HALFWAY THERE", "WIN LEVEL 24", "ui_icon_heart", [] { return Won(24); }},
      {"CHAMPION", "WIN LEVEL 48", "ui_icon_star", [] { return Won(Common::kLastLevel); }},
  };
  return all;
}

int Achievements::EarnedCount() {
  int n = 0;
  for (const Entry& e : All()) n += e.earned() ? 1 : 0;
  return n;
}
