// The cost of a frame with 1,000 components against a plain loop doing the same work.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "engine/World.h"

namespace {
struct Body {
  float x = 0, v = 1;
};

class Mover : public Component {
 public:
  Body body;

 protected:
  void Step(float dt) override {
    body.x += body.v * dt;
    if (body.x > 10 || body.x < -10) body.v = -body.v;
  }
  void Frame(float) override { benchmark::DoNotOptimize(body.x); }
};

constexpr int kCount = 1000;
constexpr float kFrame = 1.0f / 60;

void BM_EngineFrame(benchmark::State& state) {
  World world;
  for (int i = 0; i < kCount; ++i) world.CreateObject("m")->AddComponent<Mover>();
  for (auto _ : state) world.Tick(kFrame);
}

// The same work with no engine: steps cut from the clock, then the per-frame touch.
void BM_PlainLoop(benchmark::State& state) {
  std::vector<Body> bodies(kCount);
  double acc = 0;
  for (auto _ : state) {
    acc += kFrame;
    while (acc + 1e-9 >= 0.02) {
      acc -= 0.02;
      for (auto& b : bodies) {
        b.x += b.v * 0.02f;
        if (b.x > 10 || b.x < -10) b.v = -b.v;
      }
    }
    for (auto& b : bodies) benchmark::DoNotOptimize(b.x);
  }
}

BENCHMARK(BM_EngineFrame);
BENCHMARK(BM_PlainLoop);

// Collects each benchmark's time per iteration so the ratio comes from this one run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // No colour codes when piped, so the RESULT lines start their line.
  RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
  double engine = 0, plain = 0;
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& r : runs) {
      if (r.benchmark_name().find("EngineFrame") != std::string::npos) engine = r.GetAdjustedRealTime();
      if (r.benchmark_name().find("PlainLoop") != std::string::npos) plain = r.GetAdjustedRealTime();
    }
  }
};
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (reporter.plain > 0) std::printf("RESULT frame_overhead_ratio %.2f\n", reporter.engine / reporter.plain);
  return 0;
}
