// The main menu's star and check buttons open the player's records and achievements.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FrontEndWorld.h"
#include "core/LevelRecords.h"
#include "engine/GameObject.h"
#include "engine/ui/Label.h"
#include "front_end/Achievements.h"
#include "front_end/MenuControlManager.h"
#include "front_end/RecordsScreen.h"
#include "engine/ui/Button.h"
#include "scenes/Replay.h"
#include "scenes/RunArchive.h"
#include "tests/support/TempFolder.h"

namespace {
std::vector<std::string> Texts(World& world) {
  std::vector<std::string> out;
  for (Label* l : world.FindObjectsOfType<Label>()) out.push_back(l->text());
  return out;
}
// Compares whole label texts, so "20" is not found in a longer number such as "1200".
bool Has(const std::vector<std::string>& texts, const std::string& text) {
  for (const std::string& t : texts)
    if (t == text) return true;
  return false;
}

TEST(Records, TheStarButtonShowsEachLevelsBestAndThePagesTurn) {
  FrontEndWorld t;
  // The time is in hundredths of a second, so 4567 shows as 0:45.67; score and coins follow it.
  LevelRecords::Put(3, 4567, 12300, 17);
  LevelRecords::Put(3, 5000, 9000, 20);         // slower and lower: only the coins improve
  LevelRecords::Put(3, 1000, 99999, 99, true);  // with assists: no record
  LevelRecords::Put(4, 1000, 99999, 99, true);  // won only with assists
  ASSERT_TRUE(t.world.LoadSceneNow(OneStartManager::MainMenuScene()));
  t.Frames(1);
  MenuControlManager::Instance()->ShowLeaderBoard();
  t.Frames(2);
  ASSERT_EQ(t.world.sceneName(), RecordsScreen::kRecordsScene);
  const std::vector<std::string> texts = Texts(t.world);  // the first page: levels 1 to 12
  // Each best is kept by itself: time and score come from the first run, the 20 coins from the
  // second.
  EXPECT_TRUE(Has(texts, "0:45.67"));
  EXPECT_TRUE(Has(texts, "12300"));
  EXPECT_TRUE(Has(texts, "20"));
  EXPECT_FALSE(Has(texts, "0:10.00") || Has(texts, "99999"));
  // Level 3 had an assisted run too, but it has a real best to show, so the word appears for level
  // 4 alone.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "ASSISTED"), 1) << "level 4 says why it has no best";

  auto* screen = t.world.FindObjectOfType<RecordsScreen>();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->pages.size(), 4u);
  // Pages count from 0, so going back from page 0 of four lands on page 3. Turning switches the
  // page objects on and off.
  screen->Previous();  // from the first page round to the last
  EXPECT_EQ(screen->page(), 3);
  EXPECT_TRUE(screen->pages[3]->activeSelf());
  EXPECT_FALSE(screen->pages[0]->activeSelf());
  screen->Home();
  t.Frames(2);
  EXPECT_EQ(t.world.sceneName(), OneStartManager::MainMenuScene());
}

// A level whose best run is kept has an export button on its row; it copies the run into the
// player's folder and the screen says where.
TEST(Records, ALevelsKeptBestRunIsExportedFromItsRow) {
  FrontEndWorld t;
  TempFolder runs, exported;
  // The archive's folder and the export folder are both process-wide settings. They point at
  // temporary folders before anything is saved, and are put back at the end so later tests do not
  // see them.
  RunArchive::SetPlayerFolder(runs.path());
  setenv("BRICKLEAP_EXPORT_DIR", exported.path().c_str(), 1);
  Replay run;
  run.scene = "3";
  run.Stamp();
  run.frames.resize(5);
  // The record and the kept run carry the same level and time, 3 and 4567.
  LevelRecords::Put(3, 4567, 100, 1);
  ASSERT_TRUE(RunArchive::Player().Save(3, 4567, run));
  ASSERT_TRUE(t.world.LoadSceneNow(RecordsScreen::kRecordsScene));
  t.Frames(1);
  std::vector<Button*> exports;
  for (Button* b : t.world.FindObjectsOfType<Button>())
    if (b->gameObject().name == "Button EXPORT") exports.push_back(b);
  ASSERT_EQ(exports.size(), 1u) << "level 3's row alone";
  exports[0]->OnSubmit();
  t.Frames(1);
  // The file name is built from the record: level 3 becomes 03 and 4567 hundredths become 0m45.67.
  const std::string file = exported.File("brickleap-03_0m45.67_1.replay");
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_TRUE(Has(Texts(t.world), "SAVED AS " + file));
  unsetenv("BRICKLEAP_EXPORT_DIR");
  RunArchive::SetPlayerFolder("");
}

TEST(Records, AchievementsFollowTheSavedProgress) {
  FrontEndWorld t;
  // Asks the entry afresh at each call, so the answer follows the progress saved so far. A title
  // that does not exist is a failure of its own, not just "not earned".
  const auto earned = [](const char* title) {
    for (const Achievements::Entry& e : Achievements::All())
      if (std::string(e.title) == title) return e.earned();
    ADD_FAILURE() << "no achievement " << title;
    return false;
  };
  EXPECT_EQ(Achievements::EarnedCount(), 0);
  LevelRecords::Put(1, 2999, 100, 1);  // won in under half a minute
  EXPECT_TRUE(earned("FIRST STEPS"));
  EXPECT_TRUE(earned("QUICK FEET"));
  EXPECT_FALSE(earned("CHAMPION"));
  ControlManager::SetCoin(1000 - ControlManager::GetCoin());
  EXPECT_TRUE(earned("COIN COLLECTOR"));
  // Two from the single win and one from the coins; the screen below must show the same number.
  EXPECT_EQ(Achievements::EarnedCount(), 3);

  ASSERT_TRUE(t.world.LoadSceneNow(OneStartManager::MainMenuScene()));
  t.Frames(1);
  MenuControlManager::Instance()->ShowAchievement();
  t.Frames(2);
  ASSERT_EQ(t.world.sceneName(), RecordsScreen::kAchievementsScene);
  EXPECT_TRUE(Has(Texts(t.world), "3 OF 8 EARNED"));
}
}  // namespace
