// The game itself in a window on a private virtual display, its keys pressed by a real X client
// (xdotool), judged by the frame it leaves (--screenshot), its summary (--state) and its save.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/VirtualDisplay.h"
#include "engine/Log.h"
#include "engine/input/InputFrame.h"
#include "engine/store/SqliteSettingsStore.h"
#include "tests/support/TempFolder.h"

extern char** environ;

namespace {

// What the player does: wait, then press keys through xdotool ("key Escape", "windowunmap %w").
struct Act {
  double wait;
  std::string xdotool;  // %w is the game's window
};

struct Ended {
  std::string state;  // the --state line
  SDL_Surface* shot = nullptr;
  ~Ended() {
    if (shot) SDL_FreeSurface(shot);
  }
};

// Pixels that differ between two pictures inside a box of the layout.
int Differ(SDL_Surface* a, SDL_Surface* b, SDL_Rect box) {
  if (!a || !b || a->w != b->w || a->h != b->h) return -1;
  int n = 0;
  for (int y = box.y; y < box.y + box.h; ++y)
    for (int x = box.x; x < box.x + box.w; ++x) {
      const auto* pa = static_cast<const uint8_t*>(a->pixels) + y * a->pitch + x * 4;
      const auto* pb = static_cast<const uint8_t*>(b->pixels) + y * b->pitch + x * 4;
      n += pa[0] != pb[0] || pa[1] != pb[1] || pa[2] != pb[2];
    }
  return n;
}

class GameWindowTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    Log::SetQuiet(true);
    unsetenv("DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    s_display = std::make_unique<VirtualDisplay>();
  }
  static void TearDownTestSuite() { s_display.reset(); }
  void SetUp() override {
    if (!s_display->available()) GTEST_SKIP() << s_display->why();
    if (std::system("command -v xdotool > /dev/null") != 0) GTEST_SKIP() << "no xdotool";
  }

  static std::string Sh(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
      char buf[256];
      while (fgets(buf, sizeof buf, p)) out += buf;
      pclose(p);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
  }

  // Runs the game in `scene` with its save in `save`, does the acts, and closes it as a window
  // manager would (SIGTERM arrives as a quit).
  // `more`: flags after those (an empty scene names none).
  std::unique_ptr<Ended> Play(const std::string& scene, const std::vector<Act>& acts,
                              const std::vector<std::string>& more = {}) {
    auto ended = std::make_unique<Ended>();
    const std::string shot = dir_.File("shot.png"), out = dir_.File("state.txt");
    std::remove(shot.c_str());
    std::vector<std::string> args = {BRICKLEAP_BINARY, "--data-dir", save_.path(), "--screenshot", shot, "--state"};
    if (!scene.empty()) args.insert(args.end(), {"--scene", scene});
    args.insert(args.end(), more.begin(), more.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (rc != 0) {
      ADD_FAILURE() << "cannot start the game";
      return ended;
    }
    const std::string window = Sh("timeout 20 xdotool search --sync --pid " + std::to_string(pid) + " | head -1");
    EXPECT_FALSE(window.empty()) << "the game opened no window";
    if (!window.empty()) Sh("xdotool windowfocus --sync " + window);
    for (const Act& act : acts) {
      std::this_thread::sleep_for(std::chrono::duration<double>(act.wait));
      std::string command = act.xdotool;
      for (size_t at; (at = command.find("%w")) != std::string::npos;) command.replace(at, 2, window);
      if (!command.empty()) Sh("xdotool " + command);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the game did not end cleanly";
    std::ifstream state(out);
    std::getline(state, ended->state);
    if (SDL_Surface* raw = IMG_Load(shot.c_str())) {
      ended->shot = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(raw);
    }
    EXPECT_NE(ended->shot, nullptr) << "no screenshot";
    return ended;
  }

  int SavedInt(const std::string& key, int otherwise) {
    auto store = SqliteSettingsStore::Open(save_.path() + "/" + SettingsStore::kFileName);
    return store ? store->GetInt(key, otherwise) : otherwise;
  }

  static inline std::unique_ptr<VirtualDisplay> s_display;
  TempFolder dir_, save_;
};

// The curtain opens after four seconds; some more, for a busy machine, and the level is in play.
constexpr double kIntoPlay = 7.0;
// The pause panel's inside: cream, buttons and captions, none of the level showing through.
constexpr SDL_Rect kPausePanel{420, 130, 440, 470};

TEST_F(GameWindowTest, EscapePAndLosingTheWindowEachShowThePauseForm) {
  auto playing = Play("1", {{kIntoPlay, ""}});
  auto escape = Play("1", {{kIntoPlay, "key Escape"}, {1.0, ""}});
  auto p = Play("1", {{kIntoPlay, "key p"}, {1.0, ""}});
  // Hidden (no window manager here to minimise it) and shown again: paused, and it stays so.
  auto hidden = Play("1", {{kIntoPlay, "windowunmap --sync %w"}, {0.5, "windowmap --sync %w"}, {1.0, ""}});
  // Escape twice: paused and resumed again.
  auto twice = Play("1", {{kIntoPlay, "key Escape"}, {1.0, "key Escape"}, {0.5, ""}});
  EXPECT_GT(Differ(playing->shot, escape->shot, kPausePanel), kPausePanel.w * kPausePanel.h / 2);
  EXPECT_EQ(Differ(escape->shot, p->shot, kPausePanel), 0);
  EXPECT_EQ(Differ(escape->shot, hidden->shot, kPausePanel), 0);
  EXPECT_GT(Differ(escape->shot, twice->shot, kPausePanel), kPausePanel.w * kPausePanel.h / 2);
}

TEST_F(GameWindowTest, AltEnterSwitchesFullscreenAndLeavesTheMenuWhereItWas) {
  // Down shows focus on Play; Alt+Enter must not press it.
  auto ended = Play("MainMenu", {{2.0, "key Down"}, {0.5, "key alt+Return"}, {1.0, ""}});
  EXPECT_NE(ended->state.find("\"scene\":\"MainMenu\""), std::string::npos) << ended->state;
  EXPECT_EQ(SavedInt("fullscreen", -1), 1) << "and the next run opens fullscreen";
  auto again = Play("MainMenu", {{2.0, "key Down"}, {0.5, "key F11"}, {1.0, ""}});
  EXPECT_NE(again->state.find("\"scene\":\"MainMenu\""), std::string::npos) << again->state;
  EXPECT_EQ(SavedInt("fullscreen", -1), 0);
}

TEST_F(GameWindowTest, AKeyReboundOnTheControlsFormIsThereAfterARestart) {
  // Settings is the gear left of the star under Play; Controls is left of OK under the form's rows.
  const std::vector<Act> toControls = {{2.0, "key Down"},
                                       {0.3, "key Down"},
                                       {0.3, "key Left"},
                                       {0.3, "key Return"},
                                       {0.5, "key --delay 150 Down Down Down Down Down Down Down Left"},
                                       {0.3, "key Return"},
                                       {0.5, ""}};
  auto before = Play("MainMenu", toControls);
  std::vector<Act> rebind = toControls;
  rebind.push_back({0.3, "key Down"});    // focus on jump's key
  rebind.push_back({0.3, "key Return"});  // waits for the new one
  rebind.push_back({0.3, "key k"});
  rebind.push_back({0.3, "key Escape"});  // the form closes; focus moves off the cell
  rebind.push_back({0.3, "key --delay 150 Down Down Down Down Down Down Down Left Return"});
  auto changed = Play("MainMenu", rebind);
  EXPECT_EQ(SavedInt("control_jump_key1", -1), InputFrame::KeyIndex(SDLK_k));

  auto restarted = Play("MainMenu", toControls);
  const SDL_Rect jumpCell{480, 290, 240, 60};
  EXPECT_GT(Differ(before->shot, restarted->shot, jumpCell), 100) << "the cell shows another key";
  EXPECT_EQ(Differ(changed->shot, restarted->shot, jumpCell), 0) << "the same key as when it was bound";
}

// A replay watched in the window: sped up to 8 times it comes to the same end as played headless;
// paused from the start it stays in its level, sped up or not, a step at a time.
TEST_F(GameWindowTest, AWatchedReplaySpedUpEndsAsHeadlessAndPausedStays) {
  const std::string replay = BRICKLEAP_SOURCE_DIR "/data/replays/01.replay";
  const std::string headless = Sh(std::string("SDL_VIDEODRIVER=dummy ") + BRICKLEAP_BINARY + " --headless --replay " +
                                  replay + " --state --data-dir " + save_.path() + " 2>/dev/null | tail -1");
  ASSERT_NE(headless.find("\"won\":true"), std::string::npos) << headless;
  // 2257 frames: under 5 s at 8 times.
  auto fast = Play("", {{0.5, "key Up Up Up"}, {9.0, ""}}, {"--replay", replay});
  EXPECT_EQ(fast->state, headless);
  auto paused = Play("", {{0.3, "key space"}, {0.3, "key Up Up Up"}, {0.3, "key Right Right period"}, {6.0, ""}},
                     {"--replay", replay});
  EXPECT_NE(paused->state.find("\"scene\":\"1\""), std::string::npos) << paused->state;
  EXPECT_NE(paused->state.find("\"won\":false"), std::string::npos) << paused->state;
}

}  // namespace
