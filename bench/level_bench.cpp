// Level 1 played from its shipped replay with every enemy awake: how many simulated seconds a wall
// second runs headless (the game's step alone), and how many frames a second the window draws under a
// virtual display, as a multiple of 60. Then every level played from its intro on by its shipped
// replay in that window, each frame stepped and every few drawn in full: the frame rate of the level
// that draws slowest, as a multiple of 60 (worst_level_fps_multiple).
//
// The replay was made with the enemies waking as the view reaches them; woken all at once they meet
// the hero where the replay does not expect them. So that the run still crosses the level to its castle
// instead of ending on the game-over form within seconds, the hero is kept in his grace period
// (enemies pass through him) for the whole run. The window plays the same frames as the headless run.
// Last, level 1 played in the window as the program plays it, held to 60 frames a second and drawing
// only frames that would look new: the 99th percentile of the time from one frame to the next, in
// milliseconds (frame_time_p99_ms).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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
#include "engine/ui/ComposedFrame.h"
#include "engine/ui/UiSystem.h"
#include "player/EventPlayer.h"
#include "scenes/LevelKinds.h"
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
  if (auto* hero = dynamic_cast<EventPlayer*>(ControlManager::Instance()->_eventPlayer.get()))
    hero->IsResetState = true;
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
    ComposedFrame::Draw(*world, g_window->canvas());
    g_window->Present();
  }
}

BENCHMARK(BM_ReplayHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The frame rate a window would keep in the level the replay plays, drawing every frame in full: the
// mean step of all its frames plus the mean cost of drawing and presenting every kDrawEvery-th one.
double LevelFps(const Replay& replay, WindowBackend& window) {
  constexpr size_t kDrawEvery = 6;
  SettingsStore::Install(std::make_unique<SettingsStore>());
  auto world = std::make_unique<World>(replay.seed);
  world->MakeCurrent();
  replay.ApplyProgress();
  if (!world->LoadSceneNow(replay.scene)) return 0;
  double stepping = 0, drawing = 0;
  size_t drawn = 0;
  using Clock = std::chrono::steady_clock;
  for (size_t f = 0; f < replay.frames.size(); ++f) {
    auto start = Clock::now();
    world->Service<Input>().PlayFrame(replay.frames[f]);
    world->Tick(Replay::kFrame);
    auto stepped = Clock::now();
    stepping += std::chrono::duration<double>(stepped - start).count();
    if (f % kDrawEvery != 0) continue;
    window.BeginFrame();
    ComposedFrame::Draw(*world, window.canvas());
    window.Present();
    drawing += std::chrono::duration<double>(Clock::now() - stepped).count();
    ++drawn;
  }
  if (replay.frames.empty() || drawn == 0) return 0;
  return 1 / (stepping / static_cast<double>(replay.frames.size()) + drawing / static_cast<double>(drawn));
}

// Every shipped replay in the window: the slowest level's frame rate, and which level it is.
void WorstLevel(WindowBackend& window) {
  std::vector<std::string> paths;
  for (const auto& entry : std::filesystem::directory_iterator(DataPath("replays")))
    if (entry.path().extension() == ".replay") paths.push_back(entry.path().string());
  std::sort(paths.begin(), paths.end());
  double worst = 0;
  std::string worstScene;
  for (const std::string& path : paths) {
    std::string error;
    auto replay = Replay::Load(path, error);
    if (!replay) {
      std::printf("note: %s\n", error.c_str());
      continue;
    }
    const double fps = LevelFps(*replay, window);
    if (fps <= 0) {
      std::printf("note: level %s did not load\n", replay->scene.c_str());
      continue;
    }
    if (worstScene.empty() || fps < worst) worst = fps, worstScene = replay->scene;
  }
  if (worstScene.empty()) return;
  std::printf("slowest level to draw: %s at %.0f frames a second\n", worstScene.c_str(), worst);
  std::printf("RESULT worst_level_fps_multiple %.2f\n", worst / 60);
}

void FramePacing(WindowBackend& window) {
  constexpr size_t kMostFrames = 900;
  SettingsStore::Install(std::make_unique<SettingsStore>());
  auto world = std::make_unique<World>(g_replay.seed);
  world->MakeCurrent();
  g_replay.ApplyProgress();
  if (!world->LoadSceneNow(g_replay.scene)) return;
  using Clock = std::chrono::steady_clock;
  const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(Replay::kFrame));
  std::vector<double> gaps;
  auto due = Clock::now(), last = Clock::now();
  Canvas& canvas = window.canvas();
  for (size_t f = 0; f < g_replay.frames.size() && f < kMostFrames; ++f) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) window.HandleEvent(e);
    world->Service<Input>().PlayFrame(g_replay.frames[f]);
    world->Tick(Replay::kFrame);
    canvas.BeginSignature();
    ComposedFrame::Draw(*world, canvas);
    if (window.NeedsDrawing(canvas.EndSignature())) {
      window.BeginFrame();
      ComposedFrame::Draw(*world, canvas);
      window.Present();
    }
    // As the program holds a window without vsync: each frame due a 60th after the last was due.
    due += frame;
    const auto now = Clock::now();
    if (due < now - std::chrono::milliseconds(50)) due = now;
    std::this_thread::sleep_until(due);
    const auto end = Clock::now();
    if (f > 0) gaps.push_back(std::chrono::duration<double, std::milli>(end - last).count());
    last = end;
  }
  if (gaps.empty()) return;
  std::sort(gaps.begin(), gaps.end());
  const size_t at = std::min(gaps.size() - 1,
                             static_cast<size_t>(std::ceil(0.99 * static_cast<double>(gaps.size()))) - 1);
  std::printf("RESULT frame_time_p99_ms %.1f\n", gaps[at]);
}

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
  LevelKinds::Register();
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
    if (g_window) WorstLevel(*g_window);
    if (g_window) FramePacing(*g_window);
    g_window.reset();
    SDL_Quit();
    if (g_lost) std::printf("note: the replay no longer wins level 1; the figures do not measure a whole run\n");
    if (g_wallSeconds > 0) std::printf("RESULT level1_sim_speed_x %.1f\n", g_simSeconds / g_wallSeconds);
    if (reporter.window > 0) std::printf("RESULT level1_fps_multiple %.2f\n", reporter.window / 60);
    else std::printf("no window figure: %s\n", why.empty() ? "the window run did not finish" : why.c_str());
  }
  return 0;
}
