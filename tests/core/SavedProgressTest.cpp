#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "core/ControlManager.h"
#include "core/GameData.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/store/SettingsStore.h"
#include "engine/store/SqliteSettingsStore.h"
#include "tests/support/FreshSavedProgress.h"
#include "tests/support/TempFolder.h"

namespace {

// Each test starts from a fresh install: an empty in-memory store.
class SavedProgress : public testing::Test {
 protected:
  void TearDown() override { DateTime::SetClock({}); }
  FreshSavedProgress progress_;
};

TEST_F(SavedProgress, AFreshInstallReadsTheDefaults) {
  EXPECT_EQ(ControlManager::GetCoin(), 0);
  // Hearts, the first level, the volumes and a few others have defaults other than zero, which a
  // store without any keys must still give.
  EXPECT_EQ(ControlManager::GetHeart(), 3);
  EXPECT_EQ(ControlManager::GetLevel(1), 1);
  EXPECT_EQ(ControlManager::GetLevel(2), 0);
  EXPECT_EQ(ControlManager::GetLevel(48), 0);
  EXPECT_EQ(ControlManager::GetHightLeveL(), 1);
  EXPECT_EQ(ControlManager::GetHightScore(), 0);
  EXPECT_EQ(ControlManager::GetStar() + ControlManager::GetFlower() + ControlManager::GetRedMushroom(), 0);
  EXPECT_EQ(ControlManager::GetX2() + ControlManager::GetIsGun() + ControlManager::GetIsStateSmall(), 0);
  EXPECT_EQ(ControlManager::GetKillEnemy() + ControlManager::GetKillBoss() + ControlManager::GetBoxHiden(), 0);
  EXPECT_EQ(ControlManager::GetVolumeMusic(), 0.5f);
  EXPECT_EQ(ControlManager::GetVolumeSound(), 0.5f);
  EXPECT_EQ(ControlManager::GetFakeGame(), 1);
  EXPECT_EQ(GameData::getDailyCount(), 1);
  // With no day saved, getLastDayDaily falls back to the present time. The clock is held still so
  // that both calls give the same text.
  DateTime::SetClock([] { return int64_t{1700000000}; });
  EXPECT_EQ(GameData::getLastDayDaily(), DateTime::Now().ToText());
}

TEST_F(SavedProgress, HeartsAddAndWrapToThreeBelowZero) {
  struct Case {
    int start, change, expected;
  };
  // Only a result below zero wraps, and it wraps to 3 whatever the shortfall: 2 - 5 = -3 gives 3,
  // while 1 - 1 = 0 stays 0.
  const Case cases[] = {{0, -1, 3}, {1, -1, 0}, {3, 1, 4}, {2, -5, 3}, {0, 0, 0}, {10, -10, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " " << c.change);
    ControlManager::ResetHeart();
    // SetHeart adds to the present count, which is 3 after the reset, so adding start - 3 lands on
    // start: for 10 it adds 7, and for 0 it adds -3 and ends at exactly 0, which does not wrap.
    ControlManager::SetHeart(c.start - 3);
    ASSERT_EQ(ControlManager::GetHeart(), c.start);
    ControlManager::SetHeart(c.change);
    EXPECT_EQ(ControlManager::GetHeart(), c.expected);
  }
  // ResetHeart clears the running score as well as restoring the hearts, so the score is first
  // given a value that can be seen to go.
  ControlManager::Score = 900;
  ControlManager::ResetHeart();
  EXPECT_EQ(ControlManager::Score, 0);
  EXPECT_EQ(ControlManager::GetHeart(), 3);
}

TEST_F(SavedProgress, CoinsAndCountersAdd) {
  ControlManager::SetCoin(300);
  ControlManager::SetCoin(-300);
  EXPECT_EQ(ControlManager::GetCoin(), 0);
  ControlManager::SetCoin(-50);  // never below nothing
  EXPECT_EQ(ControlManager::GetCoin(), 0);
  ControlManager::SetCoin(75);
  EXPECT_EQ(ControlManager::GetCoin(), 75);
  // Past the int range the totals stay at the top instead of wrapping negative.
  ControlManager::SetCoin(INT_MAX);
  EXPECT_EQ(ControlManager::GetCoin(), INT_MAX);
  ControlManager::SetHeart(INT_MAX);
  ControlManager::SetHeart(5);
  EXPECT_EQ(ControlManager::GetHeart(), INT_MAX);

  ControlManager::SetKillEnemy();
  ControlManager::SetKillEnemy();
  ControlManager::SetKillBoss();
  ControlManager::SetBoxHident();
  ControlManager::SetBoxHident();
  ControlManager::SetBoxHident();
  EXPECT_EQ(ControlManager::GetKillEnemy(), 2);
  EXPECT_EQ(ControlManager::GetKillBoss(), 1);
  EXPECT_EQ(ControlManager::GetBoxHiden(), 3);
}

TEST_F(SavedProgress, LevelKeysAreThePrefixAndTheNumber) {
  ControlManager::SetUnlookLevel(12);
  EXPECT_EQ(ControlManager::GetLevel(12), 1);
  // Level 1 reads as open by default, with or without the write to level 12.
  EXPECT_EQ(ControlManager::GetLevel(1), 1);
  EXPECT_EQ(ControlManager::GetLevel(2), 0);  // "1" and "2" are not parts of "12"
  // The reverse case: 12 is the start of 121, yet unlocking 12 must not open 121.
  EXPECT_EQ(ControlManager::GetLevel(121), 0);
  ControlManager::SetUnlookLevel(49);  // unlocked by the last level; no screen offers it
  EXPECT_EQ(ControlManager::GetLevel(49), 1);
}

// Every value of the saved progress has a key of its own.
TEST_F(SavedProgress, EveryValueHasItsOwnKey) {
  // All the writes come before the reads, and the numbers differ almost throughout, so two values
  // sharing a key would spoil each other and show up below. A new saved value should get a write
  // here and a check further down.
  ControlManager::SetCoin(101);
  ControlManager::SetHeart(99);  // 3 + 99
  ControlManager::SetUnlookLevel(7);
  ControlManager::SetHightLeveL(103);
  ControlManager::SetHightScore(104);
  ControlManager::SetStar(105);
  ControlManager::SetFlower(106);
  ControlManager::SetRedMushroom(107);
  ControlManager::SetX2(108);
  ControlManager::SetIsGun(109);
  ControlManager::SetIsStateSmall(110);
  // These three setters take no amount and add one per call, so calling them once, twice and three
  // times gives each counter its own total.
  ControlManager::SetKillEnemy();
  ControlManager::SetKillBoss();
  ControlManager::SetKillBoss();
  ControlManager::SetBoxHident();
  ControlManager::SetBoxHident();
  ControlManager::SetBoxHident();
  ControlManager::SetFakeGame(0);
  ControlManager::SetVolumeMusic(0.25f);
  ControlManager::SetVolumeSound(0.75f);
  // Added to the default of 1, which makes 111.
  GameData::addDailyCount(110);
  GameData::SetCountTimesPlayGame(112);

  EXPECT_EQ(ControlManager::GetCoin(), 101);
  EXPECT_EQ(ControlManager::GetHeart(), 102);
  EXPECT_EQ(ControlManager::GetLevel(7), 1);
  EXPECT_EQ(ControlManager::GetHightLeveL(), 103);
  EXPECT_EQ(ControlManager::GetHightScore(), 104);
  EXPECT_EQ(ControlManager::GetStar(), 105);
  EXPECT_EQ(ControlManager::GetFlower(), 106);
  EXPECT_EQ(ControlManager::GetRedMushroom(), 107);
  EXPECT_EQ(ControlManager::GetX2(), 108);
  EXPECT_EQ(ControlManager::GetIsGun(), 109);
  EXPECT_EQ(ControlManager::GetIsStateSmall(), 110);
  EXPECT_EQ(ControlManager::GetKillEnemy(), 1);
  EXPECT_EQ(ControlManager::GetKillBoss(), 2);
  EXPECT_EQ(ControlManager::GetBoxHiden(), 3);
  EXPECT_EQ(ControlManager::GetFakeGame(), 0);
  EXPECT_EQ(ControlManager::GetVolumeMusic(), 0.25f);
  EXPECT_EQ(ControlManager::GetVolumeSound(), 0.75f);
  EXPECT_EQ(GameData::getDailyCount(), 111);
  EXPECT_EQ(GameData::CountTimesPlayGame(), 112);
  // The fallback given here is 1, so reading 0 proves that the value was really stored under this
  // key.
  EXPECT_EQ(SettingsStore::Current().GetInt("GAMEFAKE", 1), 0);  // this one is a plain key
  EXPECT_EQ(SettingsStore::Current().GetInt("Count_Times_Play_Game"), 112);
}

// A run that ends during a level intro (muted) must not leave the player's volumes at 0.
TEST_F(SavedProgress, TheLevelMuteIsHeardButNeverSaved) {
  TempFolder folder;
  std::string path = folder.File("progress.db");
  SettingsStore::Install(SqliteSettingsStore::Open(path));
  ControlManager::SetVolumeMusic(0.8f);
  ControlManager::SetVolumeSound(0.6f);

  ControlManager::SetMuteMusic(true);
  ControlManager::SetMuteSound(true);
  EXPECT_EQ(ControlManager::GetVolumeMusic(), 0.0f);
  EXPECT_EQ(ControlManager::GetVolumeSound(), 0.0f);
  EXPECT_EQ(ControlManager::GetSavedVolumeMusic(), 0.8f);
  EXPECT_EQ(ControlManager::GetSavedVolumeSound(), 0.6f);
  ControlManager::SetMuteSound(false);  // the effects come back first, as after the game-over form
  EXPECT_EQ(ControlManager::GetVolumeSound(), 0.6f);
  EXPECT_EQ(ControlManager::GetVolumeMusic(), 0.0f);

  SettingsStore::Install(std::make_unique<SettingsStore>());  // the run ends still muted
  ControlManager::SetMuteMusic(false);                        // a new process starts unmuted
  auto reopened = SqliteSettingsStore::Open(path);
  ASSERT_TRUE(reopened);
  SettingsStore::Install(std::move(reopened));
  EXPECT_EQ(ControlManager::GetVolumeMusic(), 0.8f);
  EXPECT_EQ(ControlManager::GetVolumeSound(), 0.6f);
}

}  // namespace
