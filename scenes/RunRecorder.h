#pragma once
#include <memory>
#include <string>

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
  RunArchive archive_;
  std::unique_ptr<Replay> recording_;
  std::string lastKept_;
  bool on_ = true;
};
