#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/FramePacer.h"
#include "app/ReplayWatch.h"
#include "scenes/Replay.h"

class SettingsStore;
class World;
union SDL_Event;

// The run's recording and playback and its summary: --replay feeds a recorded run's controls frame by
// frame, --record keeps this run's, --state prints what the run came to; without a replay, every level
// played is recorded and a won one kept (RunRecorder). The game steps by exactly 1/60 s a frame, in
// the window too, so a run plays back the same. In the window a replay can also be dropped on it (or
// opened from the browser page), and a watched one paused, stepped and sped up (ReplayWatch). Also
// brings the game back to a scene when a scene load is refused (a level without a map, a damaged map).
class RunControl {
 public:
  RunControl();
  ~RunControl();
  // Reads the replay; it gives the seed and (unless --scene says otherwise) the scene, and how many
  // frames a headless run lasts. False with a line for the player.
  bool Prepare(CommandLine& cmd, std::string& error);
  // After the settings store is open: a replay starts from its recorded progress (on a store of its
  // own unless --data-dir names one, so it never touches the player's); a recording notes the start.
  // `window`: the watch's bar and notices are shown.
  void Attach(World& world, bool window);
  // A replay played on a store of its own, so nothing it wins is the player's.
  bool ownStore() const { return ownStore_; }
  // The window's events for the run: the watch's keys and dropped replay files. True when taken.
  bool HandleEvent(const SDL_Event& event);
  // How many frames to run in this turn of the loop, `realSeconds` after the last (below 0: a
  // headless turn, always one). Also opens a replay the page or a drop handed over.
  int FramesDue(World& world, double realSeconds);
  void BeforeTick(World& world);
  void AfterTick(World& world);
  // Writes the recording and prints the summary; false with a line when the recording cannot be written.
  bool Finish(World& world, std::string& error);

 private:
  void Open(World& world, const std::string& path);
  void Leave(World& world);

  std::unique_ptr<Replay> replay_, recording_;
  std::unique_ptr<SettingsStore> playerStore_;  // set aside while a replay plays on a store of its own
  size_t played_ = 0;
  std::optional<BuildKind> playerControls_;  // the build's own, while a replay plays on its run's
  std::string recordPath_;
  std::string lastScene_;
  FramePacer pacer_;
  ReplayWatch watch_;
  bool window_ = false;
  bool state_ = false;
  bool ownStore_ = false;
};
