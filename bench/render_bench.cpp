// Frames drawn per second of a scene with 600 sprites in view, off-screen and in a window (under a
// virtual display when there is none), as a multiple of the 60 frames a second a frame may take.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/VirtualDisplay.h"
#include "engine/World.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/backend/WindowBackend.h"
#include "engine/platform/DataRoot.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

namespace {
constexpr int kSprites = 600;
// Simulated time per drawn frame. It stays fixed however fast frames are drawn, so the sprites'
// motion does not depend on the machine's speed.
constexpr float kFrame = 1.0f / 60;

// Drifts across the view and bounces off its edges, so the pass re-culls and re-sorts every frame.
class Drifter : public Component {
 public:
  Vector2 velocity;

 protected:
  // Only the velocity is turned at an edge; the position is not clamped. The next step has to
  // carry the sprite back inside, which an equal step does; a much shorter one could leave it
  // outside and flip it again.
  void Frame(float dt) override {
    Vector3 p = transform().position();
    p.x += velocity.x * dt;
    p.y += velocity.y * dt;
    if (p.x < 0.05f || p.x > 3.15f) velocity.x = -velocity.x;
    if (p.y < 0.05f || p.y > 1.75f) velocity.y = -velocity.y;
    transform().setPosition(p);
  }
};

std::unique_ptr<World> MakeScene() {
  auto world = std::make_unique<World>(11);
  GameObject* cam = world->CreateObject("Camera");
  cam->transform().setPosition({1.6f, 0.9f, 0});
  cam->AddComponent<Camera>();
  std::vector<const Sprite*> sprites = SpriteLibrary::All();
  Random& r = world->random();
  // The sprites are reused in turn when there are fewer than 600. The empty check also keeps the
  // modulo below from dividing by zero.
  for (int i = 0; i < kSprites && !sprites.empty(); ++i) {
    const Sprite* s = sprites[static_cast<size_t>(i) % sprites.size()];
    GameObject* g = world->CreateObject("Sprite");
    // Scales each art pixel to 0.01 world units whatever the sprite's own density: at 0.02 units
    // per pixel, k is 0.5.
    float k = 0.01f / s->unitsPerPixel;  // 4 screen pixels per art pixel, as in play
    g->transform().setPosition({r.Range(0.1f, 3.1f), r.Range(0.1f, 1.7f), r.Range(-1.0f, 1.0f)});
    g->transform().setLocalScale({i % 2 ? -k : k, k, 1});
    auto* sr = g->AddComponent<SpriteRenderer>();
    sr->sprite = s;
    sr->sortingOrder = r.Range(0, 4);
    g->AddComponent<Drifter>()->velocity = {r.Range(-0.5f, 0.5f), r.Range(-0.3f, 0.3f)};
  }
  return world;
}

// The scene is built before the timed loop, so each iteration covers only the tick, the drawing
// and the present. The counter holds the last frame's drawn count.
void RunFrames(benchmark::State& state, Backend& backend) {
  auto world = MakeScene();
  for (auto _ : state) {
    world->Tick(kFrame);
    backend.BeginFrame();
    world->Service<RenderSystem>().Render(backend.canvas());
    backend.Present();
  }
  state.counters["drawn"] = static_cast<double>(world->Service<RenderSystem>().lastDrawn().size());
}

// Global because benchmark functions receive only their State. main fills it before the run and
// empties it before SDL_Quit.
std::unique_ptr<WindowBackend> g_window;

void BM_Headless(benchmark::State& state) {
  HeadlessBackend backend;
  RunFrames(state, backend);
}

void BM_Window(benchmark::State& state) {
  if (!g_window) {
    // Marks the run as failed, so the reporter passes over it and its window figure stays 0.
    state.SkipWithError("no window");
    return;
  }
  RunFrames(state, *g_window);
}

BENCHMARK(BM_Headless)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Window)->Unit(benchmark::kMillisecond);

// Colours only on a terminal, so every RESULT line starts with RESULT when the output is piped.
class FpsReporter : public benchmark::ConsoleReporter {
 public:
  FpsReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
  double headless = 0, window = 0;
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& r : runs) {
      if (r.error_occurred || r.iterations == 0) continue;
      // Wall time, so waiting inside Present counts too. The accumulated time is in seconds
      // whatever the display unit: 2 s over 480 iterations gives 240 frames a second, which main
      // prints as 4.00.
      double seconds = r.real_accumulated_time / static_cast<double>(r.iterations);
      if (seconds <= 0) continue;
      if (r.benchmark_name().find("Headless") != std::string::npos) headless = 1 / seconds;
      if (r.benchmark_name().find("Window") != std::string::npos) window = 1 / seconds;
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (!SpriteLibrary::LoadDirectory(DataPath("art")) || SpriteLibrary::All().empty()) {
    std::fprintf(stderr, "no art to draw\n");
    return 1;
  }
  std::string why;
  VirtualDisplay display;
  g_window = display.OpenWindow(why);
  FpsReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The window must go while SDL is still running and the display it was opened through still
  // exists.
  g_window.reset();
  SDL_Quit();
  if (reporter.window > 0) std::printf("RESULT render_fps_multiple_window %.2f\n", reporter.window / 60);
  else std::printf("no window figure: %s\n", why.empty() ? "the window run did not finish" : why.c_str());
  if (reporter.headless > 0) std::printf("RESULT render_fps_multiple_headless %.2f\n", reporter.headless / 60);
  return 0;
}
