#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/ControlManager.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/store/SettingsStore.h"
#include "scenes/LevelScenes.h"
#include "scenes/Replay.h"

// The view never slides on its own: from a level's first frame and from a pipe's exit it stands
// where it belongs at once, so a frame in which the view moves while the hero does not is a drift
// (a view easing towards its place, or one set late by the intro or the pipe).
namespace {
struct Drift {
  int frame;
  Vector3 from, to;
};

bool Moved(Vector3 a, Vector3 b) { return std::fabs(a.x - b.x) > 1e-5f || std::fabs(a.y - b.y) > 1e-5f; }

std::vector<Drift> DriftsOf(const std::string& path, int& pipes) {
  std::string error;
  auto replay = Replay::Load(path, error);
  EXPECT_TRUE(replay) << error;
  if (!replay) return {};
  auto previous = SettingsStore::Install(std::make_unique<SettingsStore>());
  std::vector<Drift> drifts;
  {
    World world(replay->seed);
    world.MakeCurrent();
    const ControlManager* level = nullptr;
    Vector3 hero, camera;
    EXPECT_TRUE(replay->Play(world, error, [&](int frame) {
      const ControlManager* now = world.FindObjectOfType<ControlManager>();
      if (!now || !now->tranPlayer || !now->_Camera) {
        level = nullptr;
        return true;
      }
      const Vector3 h = now->tranPlayer->position(), c = now->_Camera->position();
      // A new scene, or the hero put somewhere else at once (a pipe's exit): the view may jump there.
      const bool jumped = now != level || std::fabs(h.x - hero.x) > 0.48f || std::fabs(h.y - hero.y) > 0.48f;
      if (now == level && jumped) ++pipes;
      if (!jumped && Moved(c, camera) && !Moved(h, hero)) drifts.push_back({frame, camera, c});
      level = now;
      hero = h;
      camera = c;
      return true;
    })) << error;
  }
  SettingsStore::Install(std::move(previous));
  return drifts;
}
}  // namespace

TEST(CameraSettle, NoLevelStartOrPipeExitSlidesTheView) {
  Log::SetQuiet(true);
  LevelScenes::Register();
  std::vector<std::string> replays;
  for (const auto& e : std::filesystem::directory_iterator(BRICKLEAP_SOURCE_DIR "/data/replays"))
    if (e.path().extension() == ".replay") replays.push_back(e.path().string());
  std::sort(replays.begin(), replays.end());
  ASSERT_FALSE(replays.empty());
  int pipes = 0;
  for (const std::string& path : replays) {
    const std::vector<Drift> drifts = DriftsOf(path, pipes);
    for (const Drift& d : drifts)
      ADD_FAILURE() << std::filesystem::path(path).filename().string() << " frame " << d.frame
                    << ": the view moved from (" << d.from.x << ", " << d.from.y << ") to (" << d.to.x << ", " << d.to.y
                    << ") with the hero still";
  }
  // The replays go through pipes, so their exits are watched too.
  EXPECT_GT(pipes, 5);
}
