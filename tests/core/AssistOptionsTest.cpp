/*
 * Exercises the assist options together with the hearts and level records they affect. All of that
 * is saved state shared through static calls, so each test first creates a FreshSavedProgress and
 * keeps it alive to its end.
 */
#include <gtest/gtest.h>

#include "../support/FreshSavedProgress.h"
#include "core/AssistOptions.h"
#include "core/ControlManager.h"
#include "core/LevelRecords.h"
#include "engine/store/SettingsStore.h"

namespace {
TEST(Assist, AllOffOnAFreshSaveAndTheSpeedGoesRoundItsThreeSteps) {
  FreshSavedProgress fresh;
  EXPECT_FALSE(AssistOptions::Any());
  EXPECT_EQ(AssistOptions::SpeedPercent(), 100);
  int speed = 100;
  for (int expected : {80, 60, 100}) {
    // Each answer is fed back in, so the third call shows the list wrapping from 60 to 100.
    speed = AssistOptions::NextSpeed(speed);
    EXPECT_EQ(speed, expected);
  }
  AssistOptions::SetSpeedPercent(60);
  EXPECT_EQ(AssistOptions::SpeedPercent(), 60);
  EXPECT_TRUE(AssistOptions::Any());
  AssistOptions::SetSpeedPercent(30);  // no step of the list: ignored
  EXPECT_EQ(AssistOptions::SpeedPercent(), 60);
  // Written straight to the store, past the check in SetSpeedPercent, so it is the reading side
  // that has to fall back to full speed.
  SettingsStore::Current().SetInt("assist_speed", 7);  // a damaged save
  EXPECT_EQ(AssistOptions::SpeedPercent(), 100);
}

TEST(Assist, ExtraHeartsTopUpAtOnceAndAfterAGameOver) {
  FreshSavedProgress fresh;
  ControlManager::SetHeart(-2);  // one left
  AssistOptions::SetExtraHearts(true);
  EXPECT_EQ(ControlManager::GetHeart(), AssistOptions::kAssistHearts);
  // SetHeart adds to the count. The 4 added to the assist's hearts makes the 9 expected below, and
  // switching the assist off and on again must not cut that down.
  ControlManager::SetHeart(4);
  AssistOptions::SetExtraHearts(false);
  AssistOptions::SetExtraHearts(true);
  EXPECT_EQ(ControlManager::GetHeart(), 9) << "more than the assist gives are kept";
  ControlManager::ResetHeart();
  EXPECT_EQ(ControlManager::GetHeart(), AssistOptions::kAssistHearts);
  AssistOptions::SetExtraHearts(false);
  // The reset looks at the option as it stands now, so it gives the plain number again.
  ControlManager::ResetHeart();
  EXPECT_EQ(ControlManager::GetHeart(), AssistOptions::kPlainHearts);
}

TEST(Assist, AnAssistedWinIsMarkedAndNeverABestTime) {
  FreshSavedProgress fresh;
  // Won only with assists: no record of any kind, but the mark.
  const LevelRecords::NewRecords first = LevelRecords::Put(5, 3000, 900, 9, true);
  EXPECT_FALSE(first.time || first.score || first.coins);
  // A time of zero means that no record is held.
  EXPECT_EQ(LevelRecords::Get(5).centiseconds, 0);
  EXPECT_TRUE(LevelRecords::WonAssisted(5));
  EXPECT_FALSE(LevelRecords::WonAssisted(6));
  // A plain win sets the records; a faster, richer assisted one leaves them.
  EXPECT_TRUE(LevelRecords::Put(5, 6000, 100, 1).time);
  // Its time, score and coins all beat the plain win's, so only the assisted flag keeps them out
  // of the records.
  const LevelRecords::NewRecords faster = LevelRecords::Put(5, 2000, 5000, 50, true);
  EXPECT_FALSE(faster.time || faster.score || faster.coins);
  const LevelRecords::Best best = LevelRecords::Get(5);
  EXPECT_EQ(best.centiseconds, 6000);
  EXPECT_EQ(best.score, 100);
  EXPECT_EQ(best.coins, 1);
}
}  // namespace
