#include "scenes/RunRecorder.h"

#include "core/AssistOptions.h"
#include "core/LevelTally.h"
#include "engine/Limits.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "scenes/LevelScenes.h"

void RunRecorder::Drop() {
  recording_.reset();
  held_.clear();
  frameCount_ = 0;
}

void RunRecorder::SetOn(bool on) {
  on_ = on;
  if (!on) Drop();
}

void RunRecorder::BeforeSceneUnload() {
  if (!recording_) return;
  const int level = LevelScenes::LevelOf(recording_->scene);
  // The tally shows only once the castle is reached; the load after it is the next level's.
  const LevelTally* tally = world_.FindObjectOfType<LevelTally>(true);
  if (level == 0 || !tally || !tally->shown() || world_.sceneName() != recording_->scene) return;
  // An assisted run plays other than its controls say (a pit sets the hero back, more hearts) and is
  // never a best time: it is not kept.
  if (assisted_ || AssistOptions::Any()) {
    Log::Info("level " + std::to_string(level) + " won with assists: its run is not kept");
    Drop();
    return;
  }
  recording_->frames.reserve(static_cast<size_t>(frameCount_));
  for (const auto& [frame, count] : held_)
    recording_->frames.insert(recording_->frames.end(), static_cast<size_t>(count), frame);
  if (auto path = archive_.Save(level, tally->centiseconds, *recording_)) lastKept_ = *path;
  Drop();
}

void RunRecorder::BeforeSceneLoad(const std::string& name) {
  // A reload of the level (a life lost, a restart) goes on in the same run.
  if (recording_ && name == recording_->scene && world_.sceneName() == name) return;
  Drop();
  if (!on_ || LevelScenes::LevelOf(name) == 0) return;
  recording_ = std::make_unique<Replay>();
  assisted_ = AssistOptions::Any();
  recording_->seed = world_.random().Next() >> 1;
  recording_->scene = name;
  recording_->progress = Replay::CaptureProgress();
  recording_->controls = world_.Service<Input>().buildKind();
  recording_->Stamp();
  world_.StartRun(recording_->seed);
}

void RunRecorder::AfterFrame(float) {
  if (!recording_) return;
  if (frameCount_ >= Limits::kReplayFrames) {
    Log::Info("the run of level " + recording_->scene + " is too long to keep");
    Drop();
    return;
  }
  const InputFrame& frame = world_.Service<Input>().frame();
  if (!held_.empty() && held_.back().first == frame) ++held_.back().second;
  else held_.emplace_back(frame, 1);
  ++frameCount_;
}
