#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "scenes/Replay.h"

class World;

// The run's recording and playback and its summary: --replay feeds a recorded run's controls frame by
// frame, --record keeps this run's, --state prints what the run came to. Both replay kinds step the
// game by exactly 1/60 s a frame, in the window too, so a run plays back the same. Also brings the game
// back to a scene when a scene load is refused (a level without a map, a damaged map).
class RunControl {
 public:
  // Reads the replay; it gives the seed and (unless --scene says otherwise) the scene, and how many
  // frames a headless run lasts. False with a line for the player.
  bool Prepare(CommandLine& cmd, std::string& error);
  // After the settings store is open: a replay starts from its recorded progress (on a store of its
  // own unless --data-dir names one, so it never touches the player's); a recording notes the start.
  void Attach(World& world);
  bool fixedFrames() const { return replay_ != nullptr || recording_ != nullptr; }
  // A replay played on a store of its own, so nothing it wins is the player's.
  bool ownStore() const { return ownStore_; }
  void BeforeTick(World& world, int64_t frame);
  void AfterTick(World& world);
  // Writes the recording and prints the summary; false with a line when the recording cannot be written.
  bool Finish(World& world, std::string& error);

 private:
  std::unique_ptr<Replay> replay_, recording_;
  std::string recordPath_;
  std::string lastScene_;
  bool state_ = false;
  bool ownStore_ = false;
};
