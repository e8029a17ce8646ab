/*
 * Keeps each level's records as separate integers in the current settings store, so the best time,
 * score and coins may come from different runs. Put compares a run with what Get reads and writes
 * just the parts that improved; an assisted win only sets its mark.
 */
#include "core/LevelRecords.h"

#include <algorithm>
#include <string>

#include "engine/store/SettingsStore.h"

namespace {
// Plain keys: the records screen and the save's readers know them by these names.
std::string Key(const char* what, int level) { return std::string("record_") + what + "_" + std::to_string(level); }
}  // namespace

LevelRecords::Best LevelRecords::Get(int level) {
  const SettingsStore& store = SettingsStore::Current();
  Best b;
  // A damaged save may hold anything: a negative record counts as none.
  b.centiseconds = std::max(0, store.GetInt(Key("time", level), 0));
  b.score = std::max(0, store.GetInt(Key("score", level), 0));
  b.coins = std::max(0, store.GetInt(Key("coins", level), 0));
  return b;
}

LevelRecords::NewRecords LevelRecords::Put(int level, int centiseconds, int score, int coins, bool assisted) {
  NewRecords n;
  if (assisted) {
    SettingsStore::Current().SetInt(Key("assisted", level), 1);
    return n;
  }
  const Best old = Get(level);
  // An equal time is no record: with 8000 stored, 7999 replaces it and 8000 does not.
  n.time = centiseconds > 0 && (old.centiseconds == 0 || centiseconds < old.centiseconds);
  // A stored time of 0 marks a first win, so even a score of 0 then counts as a record.
  n.score = score > old.score || old.centiseconds == 0;
  n.coins = coins > old.coins || old.centiseconds == 0;
  SettingsStore& store = SettingsStore::Current();
  if (n.time) store.SetInt(Key("time", level), centiseconds);
  if (n.score) store.SetInt(Key("score", level), std::max(0, score));
  if (n.coins) store.SetInt(Key("coins", level), std::max(0, coins));
  return n;
}

// Put leaves this value alone, so a caller that sets a new best time must also store that run's
// flag time, or the older run's stays.
int LevelRecords::BestFlag(int level) { return std::max(0, SettingsStore::Current().GetInt(Key("flag", level), 0)); }
void LevelRecords::PutBestFlag(int level, int centiseconds) {
  SettingsStore::Current().SetInt(Key("flag", level), std::max(0, centiseconds));
}

bool LevelRecords::WonAssisted(int level) { return SettingsStore::Current().GetInt(Key("assisted", level), 0) != 0; }
