#pragma once
#include <memory>

#include "core/ControlManager.h"
#include "engine/store/SettingsStore.h"

// While it lives, the game runs as on a fresh install: an empty in-memory settings store, no score
// and no checkpoint. At the end the sound is on again and the store that was there goes back, so no
// test's progress reaches the next.
class FreshSavedProgress {
 public:
  FreshSavedProgress() : previous_(SettingsStore::Install(std::make_unique<SettingsStore>())) {
    ControlManager::Score = 0;
    ControlManager::StartPostPlayer = ControlManager::kNoCheckpoint;
  }
  ~FreshSavedProgress() {
    ControlManager::SetMuteMusic(false);
    ControlManager::SetMuteSound(false);
    SettingsStore::Install(std::move(previous_));
  }
  FreshSavedProgress(const FreshSavedProgress&) = delete;
  FreshSavedProgress& operator=(const FreshSavedProgress&) = delete;

 private:
  std::unique_ptr<SettingsStore> previous_;
};
