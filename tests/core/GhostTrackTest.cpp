#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../support/TempFolder.h"
#include "core/GhostShelf.h"
#include "core/GhostTrack.h"

namespace {
GhostTrack Sample() {
  GhostTrack t;
  GhostTrack::Pose p;
  p.x = -12.375f;
  p.y = 0.1f;
  p.z = -2;
  p.scaleX = -1;
  p.sprite = "hero_small_walk_1";
  p.shown = true;
  for (int i = 0; i < 3; ++i) t.frames.push_back({1.0f / 60, p});  // one line of three
  p.x += 0.3f;
  p.flipX = true;
  t.frames.push_back({1.0f / 60, p});
  p.shown = false;
  p.sprite.clear();
  t.frames.push_back({0, p});  // a paused frame, hidden, no sprite
  return t;
}

TEST(GhostTrack, TextGivesBackEveryFrameExactly) {
  const GhostTrack t = Sample();
  std::string error;
  auto back = GhostTrack::Parse(t.ToText(), "t", error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->frames, t.frames);
  const std::string text = t.ToText();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4) << "equal frames share a line";
}

TEST(GhostTrack, RefusesWhatIsNoTrackWithTheLine) {
  const std::string h = std::string(GhostTrack::kHeader) + "\n";
  const struct {
    std::string text, says;
  } cases[] = {
      {"", "empty"},
      {"brickleap replay 1\n", "line 1: not a ghost track"},
      {h + "0|0.1 0 0 0 1 1 0 0 1 s\n", "line 2: a frame count"},
      {h + "x|0.1 0 0 0 1 1 0 0 1 s\n", "line 2: a frame count"},
      {h + "1|0.1 0 0 0 1 1 0 0 1 s\n2|0.1 0 nan 0 1 1 0 0 1 s\n", "line 3: a number"},
      {h + "1|-0.1 0 0 0 1 1 0 0 1 s\n", "back in time"},
      {h + "1|0.1 0 0 0 1 1 0 2 1 s\n", "not 0 or 1"},
      {h + "99999999|0.1 0 0 0 1 1 0 0 1 s\n", "more than"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(GhostTrack::Parse(c.text, "t", error)) << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST(GhostShelf, KeepsOneTrackALevelAndHasNoneWithoutAFolder) {
  GhostShelf::SetFolder("");
  EXPECT_FALSE(GhostShelf::BestTrackPath(1));
  EXPECT_FALSE(GhostShelf::Keep(1, Sample()));
  TempFolder dir;
  GhostShelf::SetFolder(dir.File("ghosts"));
  EXPECT_FALSE(GhostShelf::BestTrackPath(2));
  ASSERT_TRUE(GhostShelf::Keep(2, Sample()));
  GhostTrack shorter = Sample();
  shorter.frames.resize(1);
  ASSERT_TRUE(GhostShelf::Keep(2, shorter));  // a new best replaces the old
  auto path = GhostShelf::BestTrackPath(2);
  ASSERT_TRUE(path);
  std::string error;
  auto back = GhostTrack::Load(*path, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->frames, shorter.frames);
  EXPECT_FALSE(GhostShelf::BestTrackPath(3));
  GhostShelf::SetFolder("");
}
}  // namespace
