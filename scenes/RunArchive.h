#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Replay;

// The player's won runs, kept as replay files in a folder beside the save: every won level leaves
// one, named by level, time and a running number ("07_1m23.45_12.replay"). The best run of each level
// is the one whose time is the level's record (LevelRecords); it is never pruned. The others go, oldest
// first, once there are more than kMaxRuns or they take more than kMaxBytes.
class RunArchive {
 public:
  static constexpr size_t kMaxRuns = 100;
  static constexpr uintmax_t kMaxBytes = 4u << 20;

  struct Run {
    int level = 0;
    int centiseconds = 0;
    int number = 0;  // the order they were won in
    std::string path;
  };

  // An archive over `folder`; an empty folder keeps nothing.
  explicit RunArchive(std::string folder);
  // The player's archive, in the folder start-up names (empty until then: nothing is kept).
  static RunArchive Player();
  static void SetPlayerFolder(std::string folder);

  // Keeps a won run of `level` that took `centiseconds` (the time its tally showed, after the level's
  // records took it); the file written, or nothing with a log line.
  std::optional<std::string> Save(int level, int centiseconds, const Replay& run) const;
  // The best run of the level: the kept run with the record's time, else the fastest kept.
  std::optional<std::string> BestRunPath(int level) const;
  // Every kept run, oldest first.
  std::vector<Run> Runs() const;
  const std::string& folder() const { return folder_; }

 private:
  void Prune() const;
  static std::optional<Run> Parse(const std::string& fileName);

  std::string folder_;
};
