// A time trial against the ghost of a shipped replay's run: the ghost shows the hero as the run had
// him, frame by frame, and the level plays out exactly as it does without a ghost.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../support/TempFolder.h"
#include "core/GhostShelf.h"
#include "core/LevelRecords.h"
#include "core/LevelTally.h"
#include "core/TimeTrial.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Label.h"
#include "player/GhostHero.h"
#include "player/HeroTrackRecorder.h"
#include "player/SmartPlatformController.h"
#include "player/TrialClock.h"
#include "scenes/LevelScenes.h"
#include "scenes/Replay.h"
#include "scenes/RunSummary.h"

namespace {
struct Played {
  std::string summary;
  std::vector<GhostTrack::Pose> hero;   // each frame of the replayed level
  std::vector<GhostTrack::Pose> ghost;  // what the ghost showed then, when there was one
  std::string clockAtEnd, diffAtEnd;
  int diffFrom = -1, finishedAt = -1;  // the frames the difference first showed and the timer stopped
  LevelRecords::Best best;             // the level's records after the run
  int bestFlag = 0;
};

// The replay played headless from a fresh store, as --headless --replay does, in a time trial or not.
// `before` puts records into the fresh store first.
Played Play(const Replay& replay, bool trial, const std::function<void()>& before = {}) {
  auto previous = SettingsStore::Install(std::make_unique<SettingsStore>());
  if (before) before();
  TimeTrial::Set(trial);
  Played run;
  {
    World world(replay.seed);
    world.MakeCurrent();
    RunSummary& summary = world.Service<RunSummary>();
    std::string error;
    EXPECT_TRUE(replay.Play(world, error, [&](int frame) {
      if (world.sceneName() != replay.scene) return true;  // the next level has begun
      if (auto* hero = world.FindObjectOfType<HeroTrackRecorder>())
        run.hero.push_back(HeroTrackRecorder::PoseOf(hero->gameObject()));
      if (auto* ghost = world.FindObjectOfType<GhostHero>())
        run.ghost.push_back(HeroTrackRecorder::PoseOf(ghost->gameObject()));
      if (auto* clock = world.FindObjectOfType<TrialClock>()) {
        if (Label* l = clock->lbRun.get()) run.clockAtEnd = l->text();
        if (Label* l = clock->lbDiff.get(); l && l->gameObject().activeSelf()) {
          if (run.diffFrom < 0) run.diffFrom = frame;
          run.diffAtEnd = l->text();
        }
        if (clock->finished() && run.finishedAt < 0) run.finishedAt = frame;
      }
      return true;
    })) << error;
    run.summary = summary.ToJson();
  }
  const int level = std::stoi(replay.scene);
  run.best = LevelRecords::Get(level);
  run.bestFlag = LevelRecords::BestFlag(level);
  TimeTrial::Set(false);
  SettingsStore::Install(std::move(previous));
  return run;
}

class GhostRace : public testing::TestWithParam<const char*> {
 protected:
  static void SetUpTestSuite() {
    Log::SetQuiet(true);
    LevelScenes::Register();
  }
  void TearDown() override { GhostShelf::SetFolder(""); }
};

// Level 1 is all above ground; level 2 goes down a pipe into another room and back.
TEST_P(GhostRace, TheGhostFollowsTheRunFrameByFrameAndTouchesNothing) {
  std::string error;
  auto replay = Replay::Load(std::string(BRICKLEAP_SOURCE_DIR "/data/replays/") + GetParam() + ".replay", error);
  ASSERT_TRUE(replay) << error;
  const int level = std::stoi(replay->scene);
  TempFolder dir;
  GhostShelf::SetFolder(dir.path());

  // A plain run: the win is the level's first, so a best time, and its track is kept as the ghost.
  const Played plain = Play(*replay, false);
  ASSERT_NE(plain.summary.find("\"won\":true"), std::string::npos) << plain.summary;
  EXPECT_TRUE(plain.ghost.empty());
  const auto path = GhostShelf::BestTrackPath(level);
  ASSERT_TRUE(path) << "the best run's ghost is kept";
  auto track = GhostTrack::Load(*path, error);
  ASSERT_TRUE(track) << error;
  // Kept as the hero walks into the castle; the level then runs on to the next one's load.
  const size_t kept = track->frames.size();
  ASSERT_LT(kept, plain.hero.size());

  ASSERT_GT(plain.best.centiseconds, 0);
  ASSERT_GT(plain.bestFlag, 0);
  ASSERT_LT(plain.bestFlag, plain.best.centiseconds);

  // The same inputs in a time trial against that ghost, with that run's records.
  const Played trial = Play(*replay, true, [&] {
    LevelRecords::Put(level, plain.best.centiseconds, plain.best.score, plain.best.coins);
    LevelRecords::PutBestFlag(level, plain.bestFlag);
  });
  EXPECT_EQ(trial.summary, plain.summary) << "a ghost changes nothing of the level";
  ASSERT_EQ(trial.hero.size(), plain.hero.size());
  ASSERT_EQ(trial.ghost.size(), trial.hero.size());
  int shownFrames = 0;
  for (size_t i = 0; i < trial.hero.size(); ++i) {
    ASSERT_EQ(trial.hero[i], plain.hero[i]) << "frame " << i;
    const GhostTrack::Pose& g = trial.ghost[i];
    if (i >= kept) {
      ASSERT_FALSE(g.shown) << "frame " << i << ": the ghost has gone in";
      continue;
    }
    const GhostTrack::Pose& h = trial.hero[i];
    ASSERT_EQ(g.shown, h.shown) << "frame " << i;
    if (!h.shown) continue;
    ++shownFrames;
    ASSERT_EQ(g.x, h.x) << "frame " << i;
    ASSERT_EQ(g.y, h.y) << "frame " << i;
    ASSERT_EQ(g.scaleX, h.scaleX) << "frame " << i;
    ASSERT_EQ(g.sprite, h.sprite) << "frame " << i;
    ASSERT_EQ(g.flipX, h.flipX) << "frame " << i;
  }
  EXPECT_GT(shownFrames, 600);
  // The same run again: level with the best at the flag already, and at the end.
  EXPECT_EQ(trial.clockAtEnd, LevelTally::TimeText(plain.best.centiseconds));
  EXPECT_GE(trial.diffFrom, 0);
  EXPECT_LT(trial.diffFrom, trial.finishedAt) << "the difference shows from the flag on";
  EXPECT_EQ(trial.diffAtEnd, "+0:00.00");
}

INSTANTIATE_TEST_SUITE_P(Levels, GhostRace, testing::Values("01", "02"));

TEST(GhostRaceClock, TheDifferenceToTheBestReadsAheadOrBehind) {
  const struct {
    int run, best;
    const char* text;
  } cases[] = {{4500, 4625, "-0:01.25"}, {4665, 4625, "+0:00.40"}, {4625, 4625, "+0:00.00"}, {12000, 5990, "+1:00.10"}};
  for (const auto& c : cases) EXPECT_EQ(TrialClock::DiffText(c.run, c.best), c.text);
}

TEST(GhostRaceClock, AGhostFileThatCannotBeReadGivesNoGhost) {
  Log::SetQuiet(true);
  TempFolder dir;
  World world;
  world.MakeCurrent();
  EXPECT_EQ(GhostHero::FromFile(world, dir.File("missing.ghost")), nullptr);
  EXPECT_EQ(world.FindObjectOfType<GhostHero>(), nullptr);
}
}  // namespace
