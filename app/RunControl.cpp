#include "app/RunControl.h"

#include <iostream>

#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/store/SettingsStore.h"
#include "scenes/LevelScenes.h"
#include "scenes/RunSummary.h"

bool RunControl::Prepare(CommandLine& cmd, std::string& error) {
  state_ = cmd.state;
  if (!cmd.replayFile.empty()) {
    auto replay = Replay::LoadPlayable(cmd.replayFile, error);
    if (!replay) return false;
    replay_ = std::make_unique<Replay>(std::move(*replay));
    cmd.seed = replay_->seed;
    if (cmd.scene.empty()) cmd.scene = replay_->scene;
    if (cmd.headless && cmd.frames < 0) cmd.frames = static_cast<int64_t>(replay_->frames.size());
    ownStore_ = cmd.dataDir.empty();
  }
  if (!cmd.recordFile.empty()) {
    recording_ = std::make_unique<Replay>();
    recording_->seed = cmd.seed;
    recordPath_ = cmd.recordFile;
  }
  return true;
}

void RunControl::Attach(World& world) {
  world.Service<RunSummary>();
  if (replay_) {
    if (ownStore_) SettingsStore::Install(std::make_unique<SettingsStore>());
    replay_->ApplyProgress();
  }
  if (recording_) recording_->progress = Replay::CaptureProgress();
}

void RunControl::BeforeTick(World& world, int64_t frame) {
  if (recording_ && recording_->scene.empty()) recording_->scene = world.sceneName();
  if (replay_ && frame >= 0 && static_cast<size_t>(frame) < replay_->frames.size())
    world.Service<Input>().PlayFrame(replay_->frames[static_cast<size_t>(frame)]);
}

void RunControl::AfterTick(World& world) {
  if (recording_) recording_->frames.push_back(world.Service<Input>().frame());
  if (!world.sceneName().empty()) {
    lastScene_ = world.sceneName();
    return;
  }
  if (world.quitRequested()) return;
  // A load was refused and left nothing: go where a player can choose again.
  if (!LevelScenes::Recover(world, lastScene_)) world.Quit();
}

bool RunControl::Finish(World& world, std::string& error) {
  if (recording_ && !recording_->Save(recordPath_, error)) return false;
  if (state_) std::cout << world.Service<RunSummary>().ToJson() << std::endl;
  return true;
}
