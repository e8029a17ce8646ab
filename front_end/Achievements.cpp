/*
 * Holds the fixed table of achievements, each paired with a test that reads the level records or
 * the saved counters when it is called. Nothing is remembered between calls, so the count follows
 * the current values.
 */
#include "front_end/Achievements.h"

#include "core/Common.h"
#include "core/ControlManager.h"
#include "core/LevelRecords.h"
#include "engine/text/Translate.h"

namespace {
// A best time of 0 means the level has no win on record.
bool Won(int level) { return LevelRecords::Get(level).centiseconds > 0; }

bool AnyLevelUnder(int centiseconds) {
  for (int n = 1; n <= Common::kLastLevel; ++n) {
    const int best = LevelRecords::Get(n).centiseconds;
    // Strictly under: for 3000, a best of 2999 counts and 3000 does not. Without the test for 0,
    // levels not yet won would count.
    if (best > 0 && best < centiseconds) return true;
  }
  return false;
}
}  // namespace

const std::vector<Achievements::Entry>& Achievements::All() {
  // The texts repeat the numbers in the tests (0:30 is 3000 centiseconds), so change both
  // together.
  static const std::vector<Entry> all = {
      {N_("FIRST STEPS"), N_("WIN LEVEL 1"), "ui_icon_check", [] { return Won(1); }},
      {N_("CASTLE CRASHER"), N_("BEAT A CASTLE BOSS"), "ui_icon_boss",
       [] { return ControlManager::GetKillBoss() >= 1; }},
      {N_("STOMPER"), N_("DEFEAT 100 ENEMIES"), "ui_icon_jump", [] { return ControlManager::GetKillEnemy() >= 100; }},
      {N_("TREASURE HUNTER"), N_("FIND 5 HIDDEN BLOCKS"), "ui_icon_lock",
       [] { return ControlManager::GetBoxHiden() >= 5; }},
      {N_("QUICK FEET"), N_("WIN A LEVEL IN 0:30"), "ui_icon_fire", [] { return AnyLevelUnder(3000); }},
      {N_("COIN COLLECTOR"), N_("HOLD 1000 COINS"), "ui_icon_coin", [] { return ControlManager::GetCoin() >= 1000; }},
      {N_("HALFWAY THERE"), N_("WIN LEVEL 24"), "ui_icon_heart", [] { return Won(24); }},
      {N_("CHAMPION"), N_("WIN LEVEL 48"), "ui_icon_star", [] { return Won(Common::kLastLevel); }},
  };
  return all;
}

int Achievements::EarnedCount() {
  int n = 0;
  for (const Entry& e : All()) n += e.earned() ? 1 : 0;
  return n;
}
