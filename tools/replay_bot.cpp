// Makes the replays that finish each level: plays the level with LevelBot and the level's hints
// (data/replays/NN.hints), checks that the recording wins when played back, and writes it to
// data/replays/NN.replay. With --try it only reports how far the bot got.
//
//   replay_bot 1 2 3 4       make the replays of levels 1 to 4
//   replay_bot --try 2       play level 2 and say where the run ended
#include <cstdio>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "scenes/LevelScenes.h"
#include "tools/LevelBot.h"

int main(int argc, char** argv) {
  bool tryOnly = false;
  std::vector<int> levels;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--try") tryOnly = true;
    else if (a == "--verbose") Log::SetQuiet(false);
    else levels.push_back(std::stoi(a));
  }
  if (levels.empty()) {
    std::fprintf(stderr, "usage: replay_bot [--try] LEVEL...\n");
    return 2;
  }
  Log::SetQuiet(true);
  LevelScenes::Register();
  int failed = 0;
  for (int level : levels) {
    char name[64];
    std::snprintf(name, sizeof name, "%02d", level);
    const std::string folder = BRICKLEAP_SOURCE_DIR "/data/replays/";
    std::string error;
    auto hints = LevelBot::ReadHints(folder + name + ".hints", error);
    if (!hints) {
      std::fprintf(stderr, "replay_bot: %s\n", error.c_str());
      return 2;
    }
    LevelBot::Outcome run = LevelBot::Play(std::to_string(level), *hints, {});
    std::printf("level %d: %s at x %.2f y %.2f after %.1f s: %s\n", level, run.why.c_str(), run.x, run.y,
                run.replay.frames.size() * Replay::kFrame, run.summary.c_str());
    if (!run.won) {
      // The run as far as it went, to watch: brickleap --replay FILE
      const std::string lost = "/tmp/brickleap-bot-" + std::string(name) + ".replay";
      if (run.replay.Save(lost, error)) std::printf("level %d: the run is in %s\n", level, lost.c_str());
      ++failed;
      continue;
    }
    if (tryOnly) continue;
    std::string why;
    if (!LevelBot::Verify(run.replay, why)) {
      std::printf("level %d: the recording does not win when played back: %s\n", level, why.c_str());
      ++failed;
      continue;
    }
    const std::string path = folder + name + ".replay";
    if (!run.replay.Save(path, error)) {
      std::fprintf(stderr, "replay_bot: %s\n", error.c_str());
      return 2;
    }
    std::printf("level %d: wrote %s (%zu frames)\n", level, path.c_str(), run.replay.frames.size());
  }
  return failed ? 1 : 0;
}
