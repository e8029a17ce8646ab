#pragma once
#include <optional>
#include <string>
#include <vector>

#include "scenes/Replay.h"
#include "scenes/RunSummary.h"

class World;

// Plays a level to its castle the way a player would, from what the hero sees: runs right, jumps at
// walls, gaps and enemies ahead, and follows a level's hints where the plain rules are not enough
// (take this pipe, run here, wait for that shell). Every frame's controls are recorded, so the run
// becomes a replay; the level's determinism makes the replay win as the bot did.
class LevelBot {
 public:
  // One hint: what to do when the hero's x (in tiles) reaches `x`.
  struct Hint {
    enum class Kind { Jump, Short, Run, Wait, Down, NoAuto, Left, Walk, Swim, Shoot, Fire, Keep, Leap, Room } kind;
    // to: the end of a range (run, noauto, left, walk, fire, room), seconds for wait and shoot, height
    // for swim, tiles for keep, frames for leap. A room (a pipe's, placed beside the level) keeps the
    // hints written in it to itself, and the others out of it.
    float x = 0, to = 0;
    bool used = false;
  };
  struct Options {
    float enemyReach = 2.4f;  // tiles ahead at which an enemy is jumped over
    float wallReach = 0.7f;   // tiles ahead at which a wall is jumped
    float timeLimit = 200;    // seconds of play before the run counts as lost
    // How long a jump is held: 1 is a tap, the phone's touch jump, so a level the bot wins is one the
    // lowest jump gets through; 45 holds the keyboard's jump to its top.
    int jumpFrames = 1;
    // The saved progress the run starts from (size, fire power, hearts, coins); fresh when not given.
    std::optional<Replay::Progress> progress;
    bool keepFire = false;  // a hit that takes the fire power away loses the run
  };
  struct Outcome {
    bool won = false;
    std::string why;     // how it ended
    float x = 0, y = 0;  // the hero's last place, in tiles
    float progress = 0;  // tiles walked forwards, pipe rides left out
    Replay replay;
    std::string summary;      // the run's --state line at its end
    int bosses = 0;           // bosses killed in the run
    RunSummary::Found found;  // bricks broken, hidden blocks found and pipes taken
  };

  static std::optional<std::vector<Hint>> ReadHints(const std::string& path, std::string& error);
  static bool WriteHints(const std::string& path, const std::vector<Hint>& hints, const std::string& comment);
  static std::string Describe(const Hint& hint);

  // A secret run's rule: at least one brick broken, one hidden block found and one pipe ridden down.
  static bool FoundEveryKind(const RunSummary::Found& found);
  // What such a run still lacks, in words ("a hidden block, a pipe").
  static std::string Missing(const RunSummary::Found& found);

  // Plays scene `scene` from the options' progress in a world of its own.
  static Outcome Play(const std::string& scene, const std::vector<Hint>& hints, const Options& options,
                      uint64_t seed = 1);
  // Plays a replay headless in a world of its own; true when it wins its level. `bosses` and
  // `found` (when given) get how many bosses the run killed and what it found.
  static bool Verify(const Replay& replay, std::string& why, int* bosses = nullptr, RunSummary::Found* found = nullptr);
};
