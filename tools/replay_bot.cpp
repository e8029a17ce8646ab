// Makes the replays that finish each level: plays the level with LevelBot and the level's hints
// (data/replays/NN.hints), checks that the recording wins when played back, and writes it to
// data/replays/NN.replay. With --try it only reports how far the bot got.
//
//   replay_bot 1 2 3 4       make the replays of levels 1 to 4
//   replay_bot --try 2       play level 2 and say where the run ended
//   replay_bot --keyboard 4  jumps held to their top instead of the phone's tap (the default)
//   replay_bot --search 3    where the run is lost, try jumps and waits a little before that place,
//                            keep the one that goes farthest, and again until the level is won;
//                            the hints found are added to the level's hints file
//   replay_bot --stamp FILE...  mark replays as made by this version on the levels as they are now
//                            (after checking that each still wins its level)
//   replay_bot --boss 8      the castle's second replay (NN-boss.hints, NN-boss.replay): the hero
//                            starts big with fire power and wins only once the boss is dead
//   replay_bot --big 11      a level's secret run (NN-big.hints, NN-big.replay): the hero starts big
//                            with fire power and wins only having broken a brick, found a hidden
//                            block and ridden down a pipe
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/platform/DataRoot.h"
#include "scenes/LevelKinds.h"
#include "scenes/LevelScenes.h"
#include "tools/LevelBot.h"

namespace {
// Replays made before the header, or before a level or version change that left their runs as they
// were: played first, and stamped only when they still win.
int Stamp(const std::vector<std::string>& files) {
  int failed = 0;
  for (const std::string& file : files) {
    std::string error;
    auto replay = Replay::Load(file, error);
    if (!replay) {
      std::fprintf(stderr, "replay_bot: %s\n", error.c_str());
      ++failed;
      continue;
    }
    replay->Stamp();
    std::string why;
    if (!LevelBot::Verify(*replay, why)) {
      std::printf("%s: not stamped, it does not win: %s\n", file.c_str(), why.c_str());
      ++failed;
      continue;
    }
    if (!replay->Save(file, error)) {
      std::fprintf(stderr, "replay_bot: %s\n", error.c_str());
      ++failed;
      continue;
    }
    std::printf("%s: stamped %s, level %s\n", file.c_str(), replay->version.c_str(),
                replay->levelHash.empty() ? "-" : replay->levelHash.c_str());
  }
  return failed ? 1 : 0;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--stamp") {
    Log::SetQuiet(true);
    LevelKinds::Register();
    LevelScenes::Register();
    return Stamp(std::vector<std::string>(argv + 2, argv + argc));
  }
  bool tryOnly = false, search = false, boss = false, big = false;
  LevelBot::Options options;
  std::vector<int> levels;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--try") tryOnly = true;
    else if (a == "--search") search = true;
    else if (a == "--keyboard") options.jumpFrames = 45;
    else if (a == "--boss") boss = true;
    else if (a == "--big") big = true;
    else if (a == "--verbose") Log::SetQuiet(false);
    else {
      int level = 0;
      const auto [end, ec] = std::from_chars(a.data(), a.data() + a.size(), level);
      if (ec != std::errc() || end != a.data() + a.size() || level < 1) {
        std::fprintf(stderr, "replay_bot: not a level number: %s\n", a.c_str());
        levels.clear();
        break;
      }
      levels.push_back(level);
    }
  }
  if (levels.empty()) {
    std::fprintf(stderr,
                 "usage: replay_bot [--try] [--search] [--keyboard] [--boss | --big] LEVEL... | --stamp FILE...\n");
    return 2;
  }
  Log::SetQuiet(true);
  LevelKinds::Register();
  LevelScenes::Register();
  int failed = 0;
  for (int level : levels) {
    char name[64];
    if (boss) std::snprintf(name, sizeof name, "%02d-boss", level);
    else if (big) std::snprintf(name, sizeof name, "%02d-big", level);
    else std::snprintf(name, sizeof name, "%02d", level);
    if (boss || big) {
      Replay::Progress fire;
      fire.big = fire.fire = 1;
      options.progress = fire;
      options.keepFire = true;
    }
    const std::string folder = DataPath("replays/");
    std::string error;
    auto hints = LevelBot::ReadHints(folder + name + ".hints", error);
    if (!hints) {
      std::fprintf(stderr, "replay_bot: %s\n", error.c_str());
      return 2;
    }
    // The boss's replay counts as won only once the boss is dead, the secret run once it found
    // each kind of secret.
    auto done = [boss, big](LevelBot::Outcome& o) {
      if (boss && o.won && o.bosses == 0) {
        o.won = false;
        o.why = "won with the boss alive";
      }
      if (big && o.won && !LevelBot::FoundEveryKind(o.found)) {
        o.won = false;
        o.why = "won without " + LevelBot::Missing(o.found);
      }
      return o.won;
    };
    LevelBot::Outcome run = LevelBot::Play(std::to_string(level), *hints, options);
    run.replay.Stamp();
    done(run);
    for (int round = 0; search && !run.won && round < 30; ++round) {
      // Candidates a little before where the run was lost.
      std::vector<LevelBot::Hint> tries;
      using K = LevelBot::Hint::Kind;
      for (float d = 0.5f; d <= 6.01f; d += 0.5f) {
        // On a grid of 0.05 tiles, so the hints file gives back exactly the same numbers.
        const float at = std::round((run.x - d) * 20) / 20;
        tries.push_back({K::Jump, at, 0});
        tries.push_back({K::Short, at, 8});
        for (float t : {0.3f, 0.7f, 1.5f}) tries.push_back({K::Wait, at, t});
        tries.push_back({K::Run, at - 4, at + 2});
        if (boss || big) {
          // The big hero arrives at other times than the small one: longer waits for platforms.
          for (float t : {1.0f, 2.2f, 3.0f}) tries.push_back({K::Wait, at, t});
          if (boss) tries.push_back({K::Shoot, at, 5});
        }
      }
      LevelBot::Outcome best = run;
      const LevelBot::Hint* chosen = nullptr;
      for (const auto& t : tries) {
        auto with = *hints;
        with.push_back(t);
        std::stable_sort(with.begin(), with.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
        LevelBot::Outcome o = LevelBot::Play(std::to_string(level), with, options);
        done(o);
        if (o.won || o.progress > best.progress + 0.5f) {
          best = o;
          chosen = &t;
          if (o.won) break;
        }
      }
      if (!chosen) {
        std::printf("level %d: no hint gets past x %.2f\n", level, run.x);
        break;
      }
      hints->push_back(*chosen);
      std::stable_sort(hints->begin(), hints->end(), [](const auto& a, const auto& b) { return a.x < b.x; });
      std::printf("level %d: + %s -> %s at x %.2f\n", level, LevelBot::Describe(*chosen).c_str(), best.why.c_str(),
                  best.x);
      run = best;
      run.replay.Stamp();
    }
    if (search && run.won)
      LevelBot::WriteHints(
          folder + name + ".hints", *hints,
          "# Where the bot needs telling: x in tiles (see tools/LevelBot.h). Found by replay_bot --search\n"
          "# where the plain rules lost the run, and by hand.\n");
    std::printf("level %d: %s at x %.2f y %.2f after %.1f s: %s\n", level, run.why.c_str(), run.x, run.y,
                run.replay.frames.size() * Replay::kFrame, run.summary.c_str());
    if (!run.won) {
      // The run as far as it went, to watch: brickleap --replay FILE
      const std::string lost = "/tmp/brickleap-bot-" + std::string(name) + ".replay";
      if (run.replay.Save(lost, error)) std::printf("level %d: the run is in %s\n", level, lost.c_str());
      if (search) {
        // The hints the search found so far, to go on from by hand.
        const std::string found = "/tmp/brickleap-bot-" + std::string(name) + ".hints";
        if (LevelBot::WriteHints(found, *hints, "# replay_bot --search, as far as it got\n"))
          std::printf("level %d: its hints are in %s\n", level, found.c_str());
      }
      ++failed;
      continue;
    }
    if (tryOnly) continue;
    std::string why;
    int bosses = 0;
    RunSummary::Found found;
    if (!LevelBot::Verify(run.replay, why, &bosses, &found) || (boss && bosses == 0) ||
        (big && !LevelBot::FoundEveryKind(found))) {
      if (why.empty()) why = bosses == 0 && boss ? "the boss lives" : "without " + LevelBot::Missing(found);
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
