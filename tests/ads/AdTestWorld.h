#pragma once
#include <memory>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ads/LocalAdProvider.h"
#include "engine/store/SettingsStore.h"

// A headless world with a fresh in-memory settings store and the local ad provider in it.
struct AdTestWorld {
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr const char* kGameId = "1234567";

  AdTestWorld() {
    Log::SetQuiet(true);
    Log::ClearCaptured();
    previousStore = SettingsStore::Install(std::make_unique<SettingsStore>());
  }
  ~AdTestWorld() { SettingsStore::Install(std::move(previousStore)); }

  LocalAdProvider& ads() { return world.Service<LocalAdProvider>(); }
  void Run(float seconds) {
    for (int frames = static_cast<int>(seconds / kFrame + 0.5f); frames > 0; --frames) world.Tick(kFrame);
  }
  // Initialised and past the first load.
  LocalAdProvider& ReadyAds() {
    ads().Initialize(kGameId, false);
    Run(LocalAdProvider::kLoadSeconds + 0.1f);
    return ads();
  }

  std::unique_ptr<SettingsStore> previousStore;
  World world;
};
