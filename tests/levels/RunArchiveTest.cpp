#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/AssistOptions.h"
#include "core/LevelRecords.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/store/SettingsStore.h"
#include "scenes/LevelScenes.h"
#include "scenes/Replay.h"
#include "scenes/RunArchive.h"
#include "scenes/RunRecorder.h"
#include "scenes/RunSummary.h"

namespace fs = std::filesystem;

namespace {
fs::path FreshFolder(const std::string& name) {
  const fs::path folder = fs::path(testing::TempDir()) / name;
  fs::remove_all(folder);
  return folder;
}

class RunArchiveTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    Log::SetQuiet(true);
    LevelScenes::Register();
  }
  void SetUp() override { previous_ = SettingsStore::Install(std::make_unique<SettingsStore>()); }
  void TearDown() override { SettingsStore::Install(std::move(previous_)); }

 private:
  std::unique_ptr<SettingsStore> previous_;
};
}  // namespace

// A level won in play, entered from another level part-way through (so the clocks, the generator and
// the controls are anywhere), leaves its run in the archive; played in a fresh world, as --replay
// does, the run comes to the same end.
TEST_F(RunArchiveTest, AWonLevelLeavesItsRunWhichPlaysTheSame) {
  std::string error;
  auto shipped = Replay::Load(BRICKLEAP_SOURCE_DIR "/data/replays/01.replay", error);
  ASSERT_TRUE(shipped) << error;
  const RunArchive archive(FreshFolder("runs_won").string());
  std::string live;
  {
    World world(7);
    world.MakeCurrent();
    RunSummary& summary = world.Service<RunSummary>();
    world.Service<RunRecorder>().KeepIn(archive);
    Input& input = world.Service<Input>();
    ASSERT_TRUE(world.LoadSceneNow("2"));
    InputFrame busy;
    busy.horizontal = 1;
    for (int i = 0; i < 37; ++i) {
      busy.buttons = busy.buttonsDown = (i % 5 == 0) ? 1 : 0;
      input.PlayFrame(busy);
      world.Tick(Replay::kFrame);
    }
    shipped->ApplyProgress();
    ASSERT_TRUE(world.LoadScene("1"));
    world.Tick(Replay::kFrame);  // the load comes at the end of this frame
    for (const InputFrame& f : shipped->frames) {
      input.PlayFrame(f);
      world.Tick(Replay::kFrame);
    }
    ASSERT_TRUE(summary.won()) << summary.ToJson();
    live = summary.ToJson();
    EXPECT_FALSE(world.Service<RunRecorder>().lastKept().empty());
  }
  const auto runs = archive.Runs();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].level, 1);
  EXPECT_EQ(runs[0].centiseconds, LevelRecords::Get(1).centiseconds);
  ASSERT_EQ(archive.BestRunPath(1), runs[0].path);
  EXPECT_FALSE(archive.BestRunPath(2));

  auto kept = Replay::LoadPlayable(runs[0].path, error);
  ASSERT_TRUE(kept) << error;
  EXPECT_EQ(kept->scene, "1");
  EXPECT_EQ(kept->frames.size(), shipped->frames.size());
  SettingsStore::Install(std::make_unique<SettingsStore>());
  World replayed(kept->seed);
  replayed.MakeCurrent();
  RunSummary& summary = replayed.Service<RunSummary>();
  ASSERT_TRUE(kept->Play(replayed, error)) << error;
  EXPECT_EQ(summary.ToJson(), live);
}

// A run won with an assist on is not kept: it would not play the same from its controls alone.
TEST_F(RunArchiveTest, AnAssistedWinIsNotKept) {
  std::string error;
  auto shipped = Replay::Load(BRICKLEAP_SOURCE_DIR "/data/replays/01.replay", error);
  ASSERT_TRUE(shipped) << error;
  const RunArchive archive(FreshFolder("runs_assisted").string());
  World world(shipped->seed);
  world.MakeCurrent();
  world.Service<RunRecorder>().KeepIn(archive);
  shipped->ApplyProgress();
  AssistOptions::SetSafePits(true);
  ASSERT_TRUE(world.LoadScene(shipped->scene));
  world.Tick(Replay::kFrame);
  for (const InputFrame& f : shipped->frames) {
    world.Service<Input>().PlayFrame(f);
    world.Tick(Replay::kFrame);
  }
  ASSERT_TRUE(world.Service<RunSummary>().won());
  world.LoadSceneNow("2");
  EXPECT_TRUE(archive.Runs().empty());
  EXPECT_TRUE(world.Service<RunRecorder>().lastKept().empty());
}

// The level's best run is the kept one with the record's time (the fastest when none has it) and
// is never pruned; the rest go oldest first past the count or the size; other files stay.
TEST_F(RunArchiveTest, KeepsTheBestAndBoundsTheRest) {
  const fs::path folder = FreshFolder("runs_bounded");
  const RunArchive archive(folder.string());
  Replay small;
  small.scene = "3";
  small.Stamp();
  small.frames.resize(10);

  LevelRecords::Put(3, 4000, 0, 0);
  const auto best = archive.Save(3, 4000, small);
  ASSERT_TRUE(best);
  fs::create_directories(folder);
  std::ofstream(folder / "notes.txt") << "mine";
  for (int i = 0; i < static_cast<int>(RunArchive::kMaxRuns) + 30; ++i)
    ASSERT_TRUE(archive.Save(1 + i % 5, 5000 + i, small));
  auto runs = archive.Runs();
  EXPECT_EQ(runs.size(), RunArchive::kMaxRuns);
  EXPECT_EQ(archive.BestRunPath(3), best);
  EXPECT_EQ(runs.front().path, *best);  // the oldest of all, kept as the best
  // Levels 1, 2, 4 and 5 have no record: their fastest runs (the first of each) stand in and stay.
  EXPECT_EQ(archive.BestRunPath(1), runs[1].path);
  EXPECT_EQ(runs[4].number, 6);
  // Of the others the oldest went: the newest 95 are left.
  EXPECT_EQ(runs[5].number, 131 - 95 + 1);
  EXPECT_TRUE(fs::exists(folder / "notes.txt"));

  // Big runs: the size bound holds before the count does.
  Replay big = small;
  big.frames.clear();
  for (int i = 0; i < 60000; ++i) big.frames.emplace_back().horizontal = static_cast<float>(i % 2);
  for (int i = 0; i < 12; ++i) ASSERT_TRUE(archive.Save(4, 9000 + i, big));
  uintmax_t bytes = 0;
  runs = archive.Runs();
  for (const auto& r : runs) bytes += fs::file_size(r.path);
  EXPECT_LE(bytes, RunArchive::kMaxBytes + fs::file_size(*best));
  EXPECT_EQ(runs.back().centiseconds, 9011);  // the newest stays
  EXPECT_EQ(archive.BestRunPath(3), best);

  EXPECT_FALSE(RunArchive("").Save(3, 100, small));
}
