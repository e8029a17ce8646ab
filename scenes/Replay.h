#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputFrame.h"

class World;

// A recorded run: the seed, the scene it starts in, the saved progress it starts from (size, fire
// power, hearts, coins, the doubler and the score, which decide how a level plays and what it shows),
// and the controls of every frame. Played back at 1/60 s a frame it gives the same run, headless or
// in the window.
//
// The file is text: a header line, "version V" (the game that made it), "level HASH" (its start
// level's map, for a run that starts in a level), "controls phone" or "controls touch" for a run
// played on the on-screen controls (a desktop's run has no such line), "seed N", "scene NAME", "progress k=v ...", then one
// line per run of equal frames, "COUNT|FRAME" with the frame in InputFrame's text form (empty for no
// input). Files of the first form have neither version nor hash: they are read, with a warning.
class Replay {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr const char* kHeader = "brickleap replay 2";
  static constexpr const char* kOldHeader = "brickleap replay 1";

  struct Progress {
    int big = 0, fire = 0, doubler = 0, coins = 0, hearts = 3, score = 0;
    bool operator==(const Progress&) const = default;
  };

  uint64_t seed = 1;
  std::string version;    // empty in a first-form file
  std::string levelHash;  // empty when the run starts outside a level, or in a first-form file
  bool oldForm = false;
  // The build the run was played on: the same touches do different things with and without the
  // on-screen controls, so it plays back on the same.
  BuildKind controls = BuildKind::Desktop;
  std::string scene;
  Progress progress;
  std::vector<InputFrame> frames;

  // The saved progress as it stands, and putting it back (into the current settings store).
  static Progress CaptureProgress();
  void ApplyProgress() const;

  // This game's version, and the content hash of a scene's level map ("" for a scene that is no level
  // or whose map cannot be read).
  static std::string GameVersion();
  static std::string LevelHash(const std::string& scene);
  // Marks the run as made here and now: this version and its start level's hash.
  void Stamp();
  // Whether this game can play the run as it was recorded; false with a line for the player when it
  // was made by another version or on a level that has changed since. A first-form file passes with
  // a warning in the log.
  bool PlaysHere(const std::string& origin, std::string& error) const;

  std::string ToText() const;
  static std::optional<Replay> Parse(std::string_view text, const std::string& origin, std::string& error);
  static std::optional<Replay> Load(const std::string& path, std::string& error);
  // Load, then PlaysHere: the replay a player asked to watch, or nothing with the reason.
  static std::optional<Replay> LoadPlayable(const std::string& path, std::string& error);
  bool Save(const std::string& path, std::string& error) const;

  // Headless playback into a world made with this replay's seed: puts the progress back, loads the
  // scene and runs every frame. False (with the reason) when the scene does not load. `afterFrame`
  // may stop the run early by returning false.
  bool Play(World& world, std::string& error, const std::function<bool(int frame)>& afterFrame = {}) const;
};
