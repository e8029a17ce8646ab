// Level 1 played from its shipped replay with every enemy awake: how many simulated seconds a wall
// second runs headless (the game's step alone), and how many frames a second the window draws under a
// virtual display, as a multiple of 60.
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
#include "engine/render/RenderSystem.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UiSystem.h"
#include "scenes/LevelScenes.h"
#include "scenes/Replay.h"

namespace {
Replay g_replay;
std::unique_ptr<WindowBackend> g_window;
double g_simSeconds = 0, g_wallSeconds = 0;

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

void BM_ReplayHeadless(benchmark::State& state) {
  for (auto _ : state) {
    auto world = Level();
    if (!world) {
      state.SkipWithError("level 1 does not load");
      return;
    }
    Input& input = world->Service<Input>();
    const auto start = std::chrono::steady_clock::now();
    for (const InputFrame& f : g_replay.frames) {
      input.PlayFrame(f);
      world->Tick(Replay::kFrame);
    }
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
  auto world = Level();
  if (!world) {
    state.SkipWithError("level 1 does not load");
    return;
  }
  Input& input = world->Service<Input>();
  // Past the intro curtain first: play is what is measured.
  const size_t intro = std::min<size_t>(g_replay.frames.size() / 2, static_cast<size_t>(5.0f / Replay::kFrame));
  size_t frame = 0;
  for (; frame < intro; ++frame) {
    input.PlayFrame(g_replay.frames[frame]);
    world->Tick(Replay::kFrame);
  }
  for (auto _ : state) {
    input.PlayFrame(g_replay.frames[frame]);
    if (++frame == g_replay.frames.size()) frame = intro;
    world->Tick(Replay::kFrame);
    g_window->BeginFrame();
    world->Service<RenderSystem>().Render(g_window->canvas());
    world->Service<UiSystem>().Render(g_window->canvas());
    g_window->Present();
  }
}

BENCHMARK(BM_ReplayHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ReplayWindow)->Unit(benchmark::kMillisecond);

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
  auto replay = Replay::Load(BRICKLEAP_SOURCE_DIR "/data/replays/01.replay", error);
  if (!replay) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  g_replay = std::move(*replay);
  std::string why;
  {
    VirtualDisplay display;
    if (display.available()) {
      if (WindowBackend::StartSdl()) {
        g_window = std::make_unique<WindowBackend>(WindowBackend::Options{.vsync = false});
        if (!g_window->ok()) g_window.reset(), why = "the window could not be opened";
      } else {
        why = std::string("video could not start: ") + SDL_GetError();
      }
    } else {
      why = display.why();
    }
    FpsReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    g_window.reset();
    SDL_Quit();
    if (g_wallSeconds > 0) std::printf("RESULT level1_sim_speed_x %.1f\n", g_simSeconds / g_wallSeconds);
    if (reporter.window > 0) std::printf("RESULT level1_fps_multiple %.2f\n", reporter.window / 60);
    else std::printf("no window figure: %s\n", why.empty() ? "the window run did not finish" : why.c_str());
  }
  return 0;
}
