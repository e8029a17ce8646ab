#pragma once
#include <optional>
#include <string>
#include <utility>

class GhostTrack;

// Where the track of each level's best run is kept: one file a level in a folder of the player's
// data, replaced whenever a run sets a new best time. Without a folder (tests, a replay played on a
// store of its own) nothing is kept and no level has a ghost.
class GhostShelf {
 public:
  static void SetFolder(std::string folder) { s_folder = std::move(folder); }
  static const std::string& folder() { return s_folder; }
  // The file of the level's best run, when there is one.
  static std::optional<std::string> BestTrackPath(int level);
  // Keeps `track` as the level's best run; false with a log line when it cannot be written.
  static bool Keep(int level, const GhostTrack& track);

 private:
  static inline std::string s_folder;
};
