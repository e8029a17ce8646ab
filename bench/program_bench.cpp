// The real program as a player and the test suite run it, measured from outside:
//   replays_sim_speed_x           the eight slowest shipped replays played with --headless --replay on
//                                 one core: simulated seconds per wall second, start-up included
//   replays_sim_speed_cpu_x       the same per CPU second of the program, which other work on the
//                                 machine changes far less
//   headless_rss_mib              peak resident memory of level 1 headless over 1200 frames
//   window_rss_mib                the same in a window (under a virtual display when there is none)
//   idle_cpu_cores                CPU seconds per wall second of that window while the player stands still
//   startup_vs_bare_window_ratio  exec to the first frame shown and the program gone, over the same for a
//                                 bare SDL program that opens a window and presents one frame (medians of
//                                 interleaved runs)
// Arguments are ignored, so the benchmark runner's flags do no harm.
#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/VirtualDisplay.h"
#include "engine/platform/DataRoot.h"
#include "scenes/Replay.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {
constexpr double kFrame = 1.0 / 60;

pid_t Spawn(const std::vector<std::string>& args) {
  pid_t pid = fork();
  if (pid == 0) {
    int devnull = open("/dev/null", O_RDWR);
    if (devnull >= 0) dup2(devnull, 0), dup2(devnull, 1), dup2(devnull, 2);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

struct Ended {
  bool ok = false;
  double wall = 0;       // seconds from fork to exit
  double maxRssMib = 0;  // the process's own peak, or its largest child's
  double cpu = 0;        // user and system seconds
};

Ended Run(const std::vector<std::string>& args) {
  Ended e;
  const auto start = Clock::now();
  pid_t pid = Spawn(args);
  if (pid < 0) return e;
  int status = 0;
  rusage use{};
  if (wait4(pid, &status, 0, &use) != pid) return e;
  e.wall = std::chrono::duration<double>(Clock::now() - start).count();
  e.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  e.maxRssMib = static_cast<double>(use.ru_maxrss) / 1024;
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  e.cpu = seconds(use.ru_utime) + seconds(use.ru_stime);
  return e;
}

// Resident peak (VmHWM) and CPU seconds so far of a running process.
bool Probe(pid_t pid, double& hwmMib, double& cpuSeconds) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  bool found = false;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) {
      hwmMib = std::strtod(line.c_str() + 6, nullptr) / 1024;
      found = true;
    }
  std::ifstream statFile("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
  size_t close = stat.rfind(')');
  if (!found || close == std::string::npos) return false;
  std::istringstream rest(stat.substr(close + 2));
  std::string field;
  double ticks = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i)
    if (i == 14 || i == 15) ticks += std::strtod(field.c_str(), nullptr);  // utime, stime
  cpuSeconds = ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
  return true;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

std::vector<std::string> Game(const std::string& dataDir, std::vector<std::string> more) {
  std::vector<std::string> args{BRICKLEAP_PROGRAM, "--data-dir", dataDir};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

void ReplaySpeed(const std::string& dataDir) {
  std::vector<fs::path> replays;
  for (const auto& entry : fs::directory_iterator(DataPath("replays")))
    if (entry.path().extension() == ".replay") replays.push_back(entry.path());
  std::sort(replays.begin(), replays.end());
  struct Speed {
    double sim, wall, cpu;
  };
  std::vector<Speed> speeds;
  for (const fs::path& replay : replays) {
    std::string error;
    auto loaded = Replay::Load(replay.string(), error);
    const size_t frames = loaded ? loaded->frames.size() : 0;
    Ended e = Run(Game(dataDir, {"--headless", "--replay", replay.string()}));
    if (!e.ok || frames == 0) {
      std::printf("note: %s did not play\n", replay.filename().c_str());
      continue;
    }
    speeds.push_back({static_cast<double>(frames) * kFrame, e.wall, e.cpu});
  }
  std::sort(speeds.begin(), speeds.end(),
            [](const Speed& a, const Speed& b) { return a.sim / a.wall < b.sim / b.wall; });
  double sim = 0, wall = 0, cpu = 0;
  for (size_t i = 0; i < speeds.size() && i < 8; ++i)
    sim += speeds[i].sim, wall += speeds[i].wall, cpu += speeds[i].cpu;
  if (wall > 0) std::printf("RESULT replays_sim_speed_x %.1f\n", sim / wall);
  if (cpu > 0) std::printf("RESULT replays_sim_speed_cpu_x %.1f\n", sim / cpu);
}

void HeadlessMemory(const std::string& dataDir) {
  Ended e = Run(Game(dataDir, {"--headless", "--scene", "1", "--frames", "1200"}));
  if (e.ok) std::printf("RESULT headless_rss_mib %.1f\n", e.maxRssMib);
  else std::printf("no headless figure: level 1 did not run\n");
}

// Level 1 in a window for 1200 frames with no input: the peak resident memory over the run, and the
// CPU it takes once the level stands (from 8 s in, past start-up and the intro, to 18 s).
void WindowRun(const std::string& dataDir) {
  pid_t pid = Spawn(Game(dataDir, {"--scene", "1", "--frames", "1200"}));
  if (pid < 0) return;
  const auto start = Clock::now();
  double hwm = 0, cpuFrom = -1, cpuTo = -1;
  double wallFrom = 0, wallTo = 0;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    double h = 0, cpu = 0;
    double at = std::chrono::duration<double>(Clock::now() - start).count();
    if (Probe(pid, h, cpu)) {
      hwm = std::max(hwm, h);
      if (at >= 8 && cpuFrom < 0) cpuFrom = cpu, wallFrom = at;
      if (at <= 18) cpuTo = cpu, wallTo = at;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::printf("no window figures: level 1 did not run in a window\n");
    return;
  }
  std::printf("RESULT window_rss_mib %.1f\n", hwm);
  if (cpuFrom >= 0 && wallTo > wallFrom)
    std::printf("RESULT idle_cpu_cores %.3f\n", (cpuTo - cpuFrom) / (wallTo - wallFrom));
}

void Startup(const std::string& dataDir) {
  std::vector<double> game, bare;
  for (int i = 0; i < 7; ++i) {
    Ended g = Run(Game(dataDir, {"--frames", "1"}));
    Ended b = Run({BARE_WINDOW_PROGRAM});
    if (!g.ok || !b.ok) {
      std::printf("no start-up figure: a window could not be shown\n");
      return;
    }
    game.push_back(g.wall);
    bare.push_back(b.wall);
  }
  std::printf("RESULT startup_vs_bare_window_ratio %.2f\n", Median(game) / Median(bare));
}
}  // namespace

int main() {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const fs::path dataDir = fs::temp_directory_path() / ("brickleap_bench_" + std::to_string(getpid()));
  fs::create_directories(dataDir);
  // One core for the headless runs, as the figure is stated.
  cpu_set_t all, one;
  sched_getaffinity(0, sizeof all, &all);
  CPU_ZERO(&one);
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &all)) {
      CPU_SET(c, &one);
      break;
    }
  sched_setaffinity(0, sizeof one, &one);
  ReplaySpeed(dataDir.string());
  HeadlessMemory(dataDir.string());
  sched_setaffinity(0, sizeof all, &all);
  {
    VirtualDisplay display;
    if (!display.available()) {
      std::printf("no window figures: %s\n", display.why().c_str());
    } else {
      WindowRun(dataDir.string());
      Startup(dataDir.string());
    }
  }
  std::error_code ec;
  fs::remove_all(dataDir, ec);
  return 0;
}
