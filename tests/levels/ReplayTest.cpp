#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/ControlManager.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/store/SettingsStore.h"
#include "scenes/LevelScenes.h"
#include "scenes/Replay.h"
#include "scenes/RunSummary.h"

namespace {
std::vector<std::string> ShippedReplays() {
  std::vector<std::string> out;
  std::error_code ec;
  // With the error code, a directory that can't be opened gives an empty list instead of an
  // exception while the tests are still being registered.
  for (const auto& e : std::filesystem::directory_iterator(BRICKLEAP_SOURCE_DIR "/data/replays", ec))
    if (e.path().extension() == ".replay") out.push_back(e.path().string());
  // Directory order is unspecified; sorting keeps the order of the tests the same everywhere.
  std::sort(out.begin(), out.end());
  return out;
}

struct Played {
  bool won = false;
  std::string wonScene;
  std::string summary;
  int bosses = 0;  // bosses killed
  RunSummary::Found found;
};

// A replay played headless from a fresh store, as --headless --replay does.
Played Play(const Replay& replay) {
  auto previous = SettingsStore::Install(std::make_unique<SettingsStore>());
  Played p;
  {
    World world(replay.seed);
    world.MakeCurrent();
    RunSummary& summary = world.Service<RunSummary>();
    std::string error;
    EXPECT_TRUE(replay.Play(world, error)) << error;
    p.won = summary.won();
    p.wonScene = summary.wonScene();
    p.summary = summary.ToJson();
    p.bosses = ControlManager::GetKillBoss();
    p.found = summary.found();
  }
  SettingsStore::Install(std::move(previous));
  return p;
}

class ShippedReplay : public testing::TestWithParam<std::string> {
 protected:
  static void SetUpTestSuite() {
    Log::SetQuiet(true);
    LevelScenes::Register();
  }
};
}  // namespace

// Every level ships a replay that reaches its castle; played back it wins that level. A castle's
// second replay ("NN-boss") starts big with fire power and kills the boss on the way; a secret run
// ("NN-big") starts the same and breaks a brick, finds a hidden block and rides down a pipe.
TEST_P(ShippedReplay, WinsItsLevel) {
  std::string error;
  auto replay = Replay::Load(GetParam(), error);
  ASSERT_TRUE(replay) << error;
  const Played played = Play(*replay);
  EXPECT_TRUE(played.won) << GetParam() << " ended as " << played.summary;
  EXPECT_EQ(played.wonScene, replay->scene);
  if (std::filesystem::path(GetParam()).stem().string().ends_with("-boss")) {
    EXPECT_TRUE(replay->progress.big && replay->progress.fire) << GetParam();
    EXPECT_EQ(played.bosses, 1) << GetParam() << " leaves the boss alive";
  }
  if (std::filesystem::path(GetParam()).stem().string().ends_with("-big")) {
    EXPECT_TRUE(replay->progress.big && replay->progress.fire) << GetParam();
    EXPECT_GE(played.found.bricks, 1) << GetParam() << " breaks no brick";
    EXPECT_GE(played.found.hidden, 1) << GetParam() << " finds no hidden block";
    EXPECT_GE(played.found.pipes, 1) << GetParam() << " takes no pipe";
  }
}

// A shipped replay names this version and its level as the map is now, so a level changed without
// its replay made again (or stamped: replay_bot --stamp) shows here by name.
TEST_P(ShippedReplay, CarriesThisVersionAndItsLevelsHash) {
  std::string error;
  auto replay = Replay::Load(GetParam(), error);
  ASSERT_TRUE(replay) << error;
  EXPECT_FALSE(replay->oldForm) << GetParam() << " has the old header";
  EXPECT_EQ(replay->version, Replay::GameVersion());
  EXPECT_FALSE(replay->levelHash.empty());
  EXPECT_EQ(replay->levelHash, Replay::LevelHash(replay->scene)) << GetParam() << ": level " << replay->scene;
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedReplay, testing::ValuesIn(ShippedReplays()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name = "level_" + std::filesystem::path(info.param).stem().string();
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

TEST(Replays, EveryLevelWithAMapShipsOne) {
  for (int n = 1; n <= LevelScenes::kLevels; ++n) {
    if (!std::filesystem::exists(LevelScenes::MapPath(n))) continue;
    char name[32];
    // Two digits, so level 3 looks for /data/replays/03.replay.
    std::snprintf(name, sizeof name, "/data/replays/%02d.replay", n);
    EXPECT_TRUE(std::filesystem::exists(std::string(BRICKLEAP_SOURCE_DIR) + name)) << "level " << n;
  }
}

// The text form keeps every frame, the start and the progress; damaged text is refused with its line.
TEST(Replays, TextKeepsTheRunAndRefusesDamage) {
  Replay r;
  r.seed = 42;
  r.scene = "3";
  r.progress.big = 1;
  r.progress.coins = 17;
  r.controls = BuildKind::Phone;
  r.Stamp();
  InputFrame right;
  right.horizontal = 1;
  InputFrame jump = right;
  jump.buttons = jump.buttonsDown = 1;
  r.frames = {InputFrame{}, right, right, jump, right, InputFrame{}};
  std::string error;
  auto back = Replay::Parse(r.ToText(), "r", error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->seed, 42u);
  EXPECT_EQ(back->scene, "3");
  EXPECT_EQ(back->progress, r.progress);
  EXPECT_EQ(back->controls, BuildKind::Phone);
  EXPECT_EQ(back->frames, r.frames);

  const std::string good = r.ToText();
  for (const auto& [bad, line] : {std::pair{std::string("not a replay\n"), "line 1"},
                                  {good + "x|h=1\n", "line 13"},
                                  {good + "3|h=fast\n", "line 13"},
                                  {good + "progress lives=3\n", "line 13"}}) {
    EXPECT_FALSE(Replay::Parse(bad, "damaged.replay", error)) << bad;
    EXPECT_NE(error.find("damaged.replay: " + std::string(line)), std::string::npos) << error;
  }
}

// A run made by another version or on a level whose map has changed is refused, with a line naming
// the file and why; a first-form file (no version) still plays, with a warning.
TEST(Replays, RefusesAnotherVersionOrAChangedLevel) {
  const std::filesystem::path maps = std::filesystem::path(testing::TempDir()) / "replay_maps";
  std::filesystem::remove_all(maps);
  std::filesystem::create_directories(maps);
  std::filesystem::copy_file(LevelScenes::MapPath(1), maps / "01.tmj");
  const std::string before = LevelScenes::SetMapsFolder(maps.string());

  Replay r;
  r.scene = "1";
  r.Stamp();
  std::string error;
  EXPECT_TRUE(r.PlaysHere("run.replay", error)) << error;
  auto back = Replay::Parse(r.ToText(), "run.replay", error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->version, r.version);
  EXPECT_EQ(back->levelHash, r.levelHash);

  Replay other = r;
  other.version = "0.0.1";
  EXPECT_FALSE(other.PlaysHere("run.replay", error));
  EXPECT_NE(error.find("run.replay: made with Brickleap 0.0.1"), std::string::npos) << error;

  {
    std::ofstream grown(maps / "01.tmj", std::ios::app);
    grown << ' ';
  }
  EXPECT_FALSE(r.PlaysHere("run.replay", error));
  EXPECT_NE(error.find("level 1 has changed"), std::string::npos) << error;

  std::string old = r.ToText();
  old.replace(0, old.find("\nseed"), Replay::kOldHeader);
  back = Replay::Parse(old, "old.replay", error);
  ASSERT_TRUE(back) << error;
  EXPECT_TRUE(back->oldForm);
  EXPECT_TRUE(back->PlaysHere("old.replay", error));
  // Written back unstamped it stays in its form, and reads again.
  EXPECT_EQ(back->ToText(), old);
  // The new form must say which version made it.
  std::string noVersion = r.ToText();
  noVersion.erase(noVersion.find("version"),
                  noVersion.find('\n', noVersion.find("version")) - noVersion.find("version") + 1);
  EXPECT_FALSE(Replay::Parse(noVersion, "r", error));
  LevelScenes::SetMapsFolder(before);
}
