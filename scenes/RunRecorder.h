#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/WorldSystem.h"
#include "scenes/RunArchive.h"
#include "scenes/Replay.h"

// Records every level the player plays, from the level's first frame, and hands a won run to the
// archive. A level's run starts from a known state (World::StartRun) when it is entered from another
// scene; a reload of the same level (a life lost, a restart) goes on in the same recording, as a
// replay plays it. Leaving for a scene that is no level drops the run.
class RunRecorder : public WorldSystem {
 public:
  explicit RunRecorder(World& world) : WorldSystem(world), archive_(RunArchive::Player()) {}

  void KeepIn(RunArchive archive) { archive_ = std::move(archive); }
  // The path of the last run kept, empty when none.
  const std::string& lastKept() const { return lastKept_; }
  bool recording() const { return recording_ != nullptr; }

  // Watching a replay: no run of the player's is recorded meanwhile (the one going is dropped).
  void SetOn(bool on);

  void BeforeSceneUnload() override;
  void BeforeSceneLoad(const std::string& name) override;
  void AfterFrame(float dt) override;

 private:
  void Drop();

  RunArchive archive_;
  std::unique_ptr<Replay> recording_;  // the start; its frames are filled in only to be kept
  // The frames so far as runs of equal ones: a frame is some hundred bytes, and a level is mostly
  // long holds of the same keys.
  std::vector<std::pair<InputFrame, int64_t>> held_;
  int64_t frameCount_ = 0;
  std::string lastKept_;
  bool on_ = true;
  bool assisted_ = false;  // an assist was on when the run began
};
