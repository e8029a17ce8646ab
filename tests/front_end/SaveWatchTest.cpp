#include "front_end/SaveWatch.h"

#include <gtest/gtest.h>

#include "engine/ui/Label.h"
#include "tests/front_end/FrontEndWorld.h"

namespace {

// A save whose disk refuses it until the test says otherwise; counts the game's tries.
struct RefusedSave : SettingsStore {
  bool refusing = true;
  int tries = 0;
  bool notSaving() const override { return refusing; }
  void Flush() override { ++tries; }
};

TEST(SaveWatch, TellsThePlayerOnceAndKeepsTryingUntilTheSaveWorks) {
  FrontEndWorld t;
  auto owned = std::make_unique<RefusedSave>();
  RefusedSave& save = *owned;
  auto before = SettingsStore::Install(std::move(owned));
  SaveWatch* watch = SaveWatch::Attach(t.world);
  Label* notice = watch->notice.get();
  ASSERT_NE(notice, nullptr);
  EXPECT_FALSE(notice->gameObject().activeSelf());

  t.Frames(1);
  EXPECT_TRUE(notice->gameObject().activeSelf());
  EXPECT_EQ(notice->text(), SaveWatch::kNotice);
  EXPECT_TRUE(Log::Contains(SaveWatch::kNotice));
  t.Run(SaveWatch::kNoticeSeconds + 0.1f);
  EXPECT_FALSE(notice->gameObject().activeSelf());  // brief: it goes by itself
  EXPECT_EQ(save.tries, 0);
  t.Run(SaveWatch::kRetrySeconds - SaveWatch::kNoticeSeconds);
  EXPECT_EQ(save.tries, 1);
  t.Run(SaveWatch::kRetrySeconds * 2);
  EXPECT_EQ(save.tries, 3);

  // The disk takes the save again: no more tries; a later refusal is not told again.
  save.refusing = false;
  t.Run(SaveWatch::kRetrySeconds * 2);
  EXPECT_EQ(save.tries, 3);
  save.refusing = true;
  t.Frames(2);
  EXPECT_FALSE(notice->gameObject().activeSelf());
  SettingsStore::Install(std::move(before));
}

}  // namespace
