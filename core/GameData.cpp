/*
 * Mirrors play counters and ad values between static members and the settings store. Awake lets
 * the first instance load the counters and live on across scenes, and each setter updates memory
 * and store together. The daily values have no copy in memory, so their accessors go to the store
 * each time.
 */
#include "core/GameData.h"

#include "core/Common.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/store/SettingsStore.h"

void GameData::Awake() {
  if (GameData* first = s_instance.get(); first && first != this) {
    // Returns before LoadData, so a duplicate leaves the values in memory alone; its whole object
    // goes, not just this component.
    world().Destroy(&gameObject());
    return;
  }
  s_instance.Reset(this);
  LoadData();
  world().DontDestroyOnLoad(&gameObject());
}

void GameData::LoadData() {
  const SettingsStore& store = SettingsStore::Current();
  // The near-identical names differ in role: CountTimeIOS is the store key, CountTimeiOS the
  // fallback value.
  _CountTimeiOS = store.GetInt(Common::CountTimeIOS, Common::CountTimeiOS);
  _CountTimeAndroid = store.GetInt(Common::CountTime_Android, Common::CountTimeAndroid);
  _CountTimesPlayGame = store.GetInt(Common::CountTimesPlayGame, 0);
}

void GameData::SetCountTimesPlayGame(int value) {
  _CountTimesPlayGame = value;
  SettingsStore::Current().SetInt(Common::CountTimesPlayGame, value);
}

void GameData::SetCountTimeAndroid(int value) {
  _CountTimeAndroid = value;
  SettingsStore::Current().SetInt(Common::CountTime_Android, value);
}

void GameData::SetCountTimeiOS(int value) {
  _CountTimeiOS = value;
  SettingsStore::Current().SetInt(Common::CountTimeIOS, value);
}

void GameData::SetShowAdsFirst(int value) {
  _ShowAdsFirst = value;
  SettingsStore::Current().SetInt(Common::ShowAdsFirst, value);
}

void GameData::SetDataAsJson(const std::string& value) {
  _DataAsJson = value;
  SettingsStore::Current().SetString(Common::DataAsJson, value);
}

std::string GameData::getLastDayDaily() {
  // With no day stored, the current time is returned but not saved; only setLastDayDaily() records
  // one.
  return SettingsStore::Current().GetString(Common::LAST_DAY_GET_DAILY, DateTime::Now().ToText());
}

void GameData::setLastDayDaily() {
  SettingsStore& store = SettingsStore::Current();
  store.SetString(Common::LAST_DAY_GET_DAILY, DateTime::Now().ToText());
  store.Flush();
}

int GameData::getDailyCount() { return SettingsStore::Current().GetInt(Common::DAILY_COUNT, 1); }

void GameData::addDailyCount(int amount) {
  SettingsStore& store = SettingsStore::Current();
  // A missing count reads as 1, so the first addDailyCount(1) stores 2.
  store.SetInt(Common::DAILY_COUNT, getDailyCount() + amount);
  store.Flush();
}
