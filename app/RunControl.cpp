#include "app/RunControl.h"

#include <SDL.h>

#include <filesystem>
#include <iostream>

#include "core/AssistOptions.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/platform/OpenedFiles.h"
#include "engine/store/SettingsStore.h"
#include "engine/text/Translate.h"
#include "scenes/FrontEndScenes.h"
#include "scenes/LevelScenes.h"
#include "scenes/RunRecorder.h"
#include "scenes/RunSummary.h"

RunControl::RunControl() = default;
RunControl::~RunControl() = default;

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

void RunControl::Attach(World& world, bool window) {
  window_ = window;
  world.Service<RunSummary>();
  // A watched replay, or a run recorded by flag, is no run of the player's.
  world.Service<RunRecorder>().SetOn(!replay_ && !recording_);
  if (window) watch_.Attach(world);
  if (replay_) {
    if (ownStore_) playerStore_ = SettingsStore::Install(std::make_unique<SettingsStore>());
    replay_->ApplyProgress();
    Input& input = world.Service<Input>();
    playerControls_ = input.buildKind();
    input.SetBuildKind(replay_->controls);
    if (window) watch_.Start(static_cast<int64_t>(replay_->frames.size()));
  }
  if (recording_) recording_->progress = Replay::CaptureProgress();
}

bool RunControl::HandleEvent(const SDL_Event& event) {
  if (event.type == SDL_DROPFILE) {
    if (event.drop.file) {
      OpenedFiles::Offer(event.drop.file);
      SDL_free(event.drop.file);
    }
    return true;
  }
  return event.type == SDL_KEYDOWN && !event.key.repeat && watch_.HandleKey(event.key.keysym.sym);
}

void RunControl::Open(World& world, const std::string& path) {
  std::string error;
  auto replay = Replay::Load(path, error);
  const bool read = replay.has_value();
  if (read && !replay->PlaysHere(path, error)) replay.reset();
  if (!replay) {
    Log::Error("the replay was refused: " + error);
    const std::string name = std::filesystem::path(path).filename().string();
    // A file the game cannot read gets one plain line, the log the details; a replay that would not
    // play the same says why, without the folders in front of it.
    if (!read) {
      watch_.Notice(Fill(_("{file} is not a replay the game can read"), "file", name));
      return;
    }
    const size_t at = error.find(path + ": ");
    watch_.Notice(name + ": " + (at == 0 ? error.substr(path.size() + 2) : error));
    return;
  }
  Log::Info("watching the replay " + path);
  world.Service<RunRecorder>().SetOn(false);
  // On a store of its own, as --replay plays: the player's progress waits aside.
  auto own = SettingsStore::Install(std::make_unique<SettingsStore>());
  if (!playerStore_) playerStore_ = std::move(own);
  replay_ = std::make_unique<Replay>(std::move(*replay));
  played_ = 0;
  world.StartRun(replay_->seed);
  replay_->ApplyProgress();
  Input& input = world.Service<Input>();
  if (!playerControls_) playerControls_ = input.buildKind();
  input.SetBuildKind(replay_->controls);
  if (!world.LoadSceneNow(replay_->scene)) {
    watch_.Notice(Fill(_("the replay's level {level} could not be loaded"), "level", replay_->scene));
    Leave(world);
    return;
  }
  watch_.Start(static_cast<int64_t>(replay_->frames.size()));
}

void RunControl::Leave(World& world) {
  replay_.reset();
  watch_.Stop();
  if (playerStore_) SettingsStore::Install(std::move(playerStore_));
  if (playerControls_) world.Service<Input>().SetBuildKind(*playerControls_);
  playerControls_.reset();
  world.Service<RunRecorder>().SetOn(!recording_);
  world.LoadScene(FrontEndScenes::StartUpScene());
}

int RunControl::FramesDue(World& world, double realSeconds) {
  if (realSeconds < 0) return 1;
  while (auto path = OpenedFiles::Take()) Open(world, *path);
  if (watch_.TakeLeave()) Leave(world);
  // A watched replay keeps its own speed; the player's own runs go at the assist's.
  const double speed = replay_ ? 1.0 : AssistOptions::SpeedPercent() / 100.0;
  int frames = watch_.Frames(pacer_.Due(realSeconds, speed));
  // At the end the last frame stays on screen until the player leaves.
  if (replay_ && watch_.watching())
    frames = static_cast<int>(std::min<size_t>(frames, replay_->frames.size() - played_));
  watch_.Update(static_cast<int64_t>(played_), realSeconds);
  return frames;
}

void RunControl::BeforeTick(World& world) {
  if (recording_ && recording_->scene.empty()) recording_->scene = world.sceneName();
  if (replay_ && played_ < replay_->frames.size()) world.Service<Input>().PlayFrame(replay_->frames[played_++]);
}

void RunControl::AfterTick(World& world) {
  // Stored before the scene checks, so a frame that ends without a scene is recorded too.
  if (recording_) recording_->frames.push_back(world.Service<Input>().frame());
  if (!world.sceneName().empty()) {
    lastScene_ = world.sceneName();
    return;
  }
  // An empty scene name is no failed load when the game is quitting, so nothing is recovered.
  if (world.quitRequested()) return;
  // A load was refused and left nothing: go where a player can choose again.
  if (!LevelScenes::Recover(world, lastScene_)) world.Quit();
}

bool RunControl::Finish(World& world, std::string& error) {
  // A failed save returns before the summary is printed.
  if (recording_ && !recording_->Save(recordPath_, error)) return false;
  if (state_) std::cout << world.Service<RunSummary>().ToJson() << std::endl;
  return true;
}
