/*
 * Checks that GameData reads its values from the installed settings store once, keeps a single
 * object across a scene change and writes each property through to the store. The fixture installs
 * a counting store before each test and puts the previous one back afterwards, so the tests can
 * see both what was written and how often it was flushed.
 */
#include "core/GameData.h"

#include <gtest/gtest.h>

#include "core/Common.h"
#include "engine/DateTime.h"
#include "engine/SceneRegistry.h"
#include "engine/World.h"
#include "engine/store/SettingsStore.h"

namespace {

// Overrides only Flush, so reads and writes keep the base store's behaviour.
class CountingStore : public SettingsStore {
 public:
  void Flush() override { ++flushes; }
  int flushes = 0;
};

class GameDataTest : public testing::Test {
 protected:
  void SetUp() override {
    auto store = std::make_unique<CountingStore>();
    // The raw pointer is taken before the move: SettingsStore owns the object from then on, and
    // store_ must not be used once TearDown has put the old store back.
    store_ = store.get();
    previous_ = SettingsStore::Install(std::move(store));
  }
  void TearDown() override {
    // The clock is global, so a fixed time set by one test would otherwise reach the next.
    DateTime::SetClock({});
    SettingsStore::Install(std::move(previous_));
  }
  CountingStore* store_ = nullptr;
  std::unique_ptr<SettingsStore> previous_;
};

TEST_F(GameDataTest, FirstCopyLoadsAndStaysALaterCopyRemovesItself) {
  store_->SetInt(Common::CountTime_Android, 35);
  store_->SetInt(Common::CountTimesPlayGame, 4);
  SceneRegistry::RegisterScene("GameDataStart", 900, [](World& w) {
    w.CreateObject("keeper")->AddComponent<GameData>();
    return true;
  });
  SceneRegistry::RegisterScene("GameDataLater", 901, [](World& w) {
    w.CreateObject("second keeper")->AddComponent<GameData>();
    return true;
  });

  World world;
  ASSERT_TRUE(world.LoadSceneNow("GameDataStart"));
  GameData* first = GameData::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(GameData::CountTimeAndroid(), 35);
  EXPECT_EQ(GameData::CountTimeiOS(), Common::CountTimeiOS);
  EXPECT_EQ(GameData::CountTimesPlayGame(), 4);

  store_->SetInt(Common::CountTime_Android, 50);  // not read again by the second copy
  ASSERT_TRUE(world.LoadSceneNow("GameDataLater"));
  // One frame passes first, so that a removal put off to the end of the frame counts too.
  world.Tick(1.0f / 60);
  EXPECT_EQ(GameData::Instance(), first);
  EXPECT_NE(world.Find("keeper"), nullptr);
  EXPECT_EQ(world.Find("second keeper", true), nullptr);
  EXPECT_EQ(GameData::CountTimeAndroid(), 35);
}

TEST_F(GameDataTest, PropertiesWriteThroughAndOnlyTheDailyValuesFlush) {
  GameData::SetCountTimesPlayGame(6);
  GameData::SetCountTimeAndroid(25);
  GameData::SetShowAdsFirst(1);
  GameData::SetDataAsJson("[]");
  EXPECT_EQ(store_->GetInt(Common::CountTimesPlayGame), 6);
  EXPECT_EQ(store_->GetInt(Common::CountTime_Android), 25);
  EXPECT_EQ(store_->GetInt(Common::ShowAdsFirst), 1);
  EXPECT_EQ(store_->GetString(Common::DataAsJson), "[]");
  EXPECT_EQ(GameData::CountTimesPlayGame(), 6);
  EXPECT_EQ(store_->flushes, 0);

  GameData::addDailyCount(2);
  // A fresh store reads a daily count of 1, and 1 + 2 = 3.
  EXPECT_EQ(GameData::getDailyCount(), 3);
  EXPECT_EQ(store_->flushes, 1);

  DateTime::SetClock([] { return int64_t{1700000000}; });
  const std::string stamped = DateTime::Now().ToText();
  GameData::setLastDayDaily();
  EXPECT_EQ(store_->flushes, 2);
  // 90000 seconds is 25 hours, so the clock now shows another day; getting the old text back
  // proves that it comes from the store and not from the clock.
  DateTime::SetClock([] { return int64_t{1700090000}; });
  EXPECT_EQ(GameData::getLastDayDaily(), stamped);
  EXPECT_EQ(store_->GetString(Common::LAST_DAY_GET_DAILY), stamped);
}

}  // namespace
