// Level 1 played from its shipped replay with every enemy awake: how many simulated seconds a wall
// second runs headless (the game's step alone), and how many frames a second the window draws under a
// virtual display, as a multiple of 60.
//
// The replay was made with the enemies waking as the view reaches them; woken all at once they meet
// the hero where the replay does not expect them. So that the run still crosses the level to its castle
// instead of ending on the game-over form within seconds, the hero is kept in his grace period
// (enemies pass through him) for the whole run. The window plays the same frames as the headless run.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "bench/VirtualDisplay.h"
#include "core/ControlManager.h"
#include "enemies/Enemy.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/audio/AudioMixer.h"
#include "engine/backend/WindowBackend.h"
#include "engine/input/Input.h"
#include "engine/platform/DataRoot.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UiSystem.h"
#include "player/EventPlayer.h"
#include "scenes/LevelScenes.h"
#include "scenes/Replay.h"
#include "scenes/RunSummary.h"

namespace {
Replay g_replay;
std::unique_ptr<WindowBackend> g_window;
double g_simSeconds = 0, g_wallSeconds = 0;
bool g_lost = false;  // a headless run did not reach the castle

// Level 1 loaded and past nothing yet, its enemies all walking.
std::unique_ptr<World> Level() {
  SettingsStore::Install(std::make_unique<SettingsStore>());
  auto world = std::make_unique<World>(g_replay.seed);
  world->MakeCurrent();
  g_replay.ApplyProgress();
  if (!world->LoadSceneNow(g_replay.scene)) return nullptr;
  for (Enemy* e : world->FindObjectsOfType<Enemy>(true)) {
    e->gameObject().SetActive(true);
    e->IsDying = false;
  }
  return world;
}

// One frame of the replay, the hero kept harmless to the enemies.
void Play(World& world, const InputFrame& frame) {
  if (EventPlayer* hero = ControlManager::Instance()->_eventPlayer.get()) hero->IsResetState = true;
  world.Service<Input>().PlayFrame(frame);
  world.Tick(Replay::kFrame);
}

size_t IntroFrames() {
  return std::min<size_t>(g_replay.frames.size() / 2, static_cast<size_t>(5.0f / Replay::kFrame));
}

void BM_ReplayHeadless(benchmark::State& state) {
  for (auto _ : state) {
    auto world = Level();
    if (!world) {
      state.SkipWithError("level 1 does not load");
      return;
    }
    const auto start = std::chrono::steady_clock::now();
    for (const InputFrame& f : g_replay.frames) Play(*world, f);
    if (!world->Service<RunSummary>().won()) g_lost = true;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(wall);
    g_wallSeconds += wall;
    g_simSeconds += g_replay.frames.size() * Replay::kFrame;
  }
}

void BM_ReplayWindow(benchmark::State& state) {
  if (!g_window) {
    state.SkipWithError("no window");
    return;
  }
  // Past the intro curtain first: play is what is measured, the rest of the run once (the iterations
  // are set to its length), and again from the intro if more are asked for.
  const size_t intro = IntroFrames();
  std::unique_ptr<World> world;
  size_t frame = g_replay.frames.size();
  for (auto _ : state) {
    if (frame == g_replay.frames.size()) {
      state.PauseTiming();
      world.reset();
      world = Level();
      if (!world) {
        state.SkipWithError("level 1 does not load");
        return;
      }
      for (frame = 0; frame < intro; ++frame) Play(*world, g_replay.frames[frame]);
      state.ResumeTiming();
    }
    Play(*world, g_replay.frames[frame++]);
    g_window->BeginFrame();
    world->Service<RenderSystem>().Render(g_window->canvas());
    world->Service<UiSystem>().Render(g_window->canvas());
    g_window->Present();
  }
}

BENCHMARK(BM_ReplayHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

class FpsReporter : public benchmark::ConsoleReporter {
 public:
  FpsReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
  double window = 0;
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& r : runs)
      if (!r.error_occurred && r.iterations > 0 && r.benchmark_name().find("Window") != std::string::npos)
        window = static_cast<double>(r.iterations) / r.real_accumulated_time;
  }
};
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Log::SetQuiet(true);
  AudioMixer::SetDefaultOutput(AudioOutput::Recorder);
  LevelScenes::Register();
  std::string error;
  auto replay = Replay::Load(DataPath("replays/01.replay"), error);
  if (!replay) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  g_replay = std::move(*replay);
  benchmark::RegisterBenchmark("BM_ReplayWindow", BM_ReplayWindow)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(static_cast<benchmark::IterationCount>(g_replay.frames.size() - IntroFrames()));
  std::string why;
  {
    VirtualDisplay display;
    g_window = display.OpenWindow(why);
    FpsReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    g_window.reset();
    SDL_Quit();
    if (g_lost) std::printf("note: the replay no longer wins level 1; the figures do not measure a whole run\n");
    if (g_wallSeconds > 0) std::printf("RESULT level1_sim_speed_x %.1f\n", g_simSeconds / g_wallSeconds);
    if (reporter.window > 0) std::printf("RESULT level1_fps_multiple %.2f\n", reporter.window / 60);
    else std::printf("no window figure: %s\n", why.empty() ? "the window run did not finish" : why.c_str());
  }
  return 0;
}
