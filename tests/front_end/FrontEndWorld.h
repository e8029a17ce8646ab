/*
 * Gives front-end tests a world that starts from the same state each time. The constructor resets
 * process-wide settings before the scenes are registered, the helpers run frames and read back
 * analytics events, and the destructor undoes the overrides and puts the earlier settings store
 * back.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ads_remote/PopupMoreGame.h"
#include "core/Common.h"
#include "core/ControlManager.h"
#include "core/GameData.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ads/HostActivity.h"
#include "engine/ads/LocalAdProvider.h"
#include "engine/audio/AudioMixer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/store/SettingsStore.h"
#include "engine/web/Connectivity.h"
#include "engine/web/UrlOpener.h"
#include "front_end/OneStartManager.h"
#include "scenes/FrontEndScenes.h"

// A headless run from a fresh install: an in-memory store, the host's analytics in memory, the ad
// provider, no network unless a test says so, and the front-end scenes registered.
struct FrontEndWorld {
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit FrontEndWorld(uint64_t seed = 1) : world(seed) {
    Log::SetQuiet(true);
    Log::ClearCaptured();
    // Being static, this loads the art once per process, however many worlds are made.
    static bool art = SpriteLibrary::LoadDirectory(BRICKLEAP_SOURCE_DIR "/data/art");
    (void)art;
    AudioMixer::SetDefaultOutput(AudioOutput::Recorder);
    // The store in use before is kept so that the destructor can return it.
    previousStore = SettingsStore::Install(std::make_unique<SettingsStore>());
    Connectivity::SetReachabilityOverride(NetworkReachability::NotReachable);
    OneStartManager::ResetRun();
    Common::IsFirstOpenGame = true;
    GameData::arrName.clear();
    GameData::arrlink.clear();
    GameData::arrlinkimage.clear();
    GameData::lengtMoregame = 0;
    ControlManager::SetMuteMusic(false);
    ControlManager::SetMuteSound(false);
    ControlManager::volummusic = RememberedVolume{};
    ControlManager::volumsound = RememberedVolume{};
    world.MakeCurrent();
    world.Service<HostActivity>();
    FrontEndScenes::Register();
  }
  // This body runs before the members are destroyed, so the world itself is torn down with the
  // previous store already back in place.
  ~FrontEndWorld() {
    Connectivity::SetReachabilityOverride(std::nullopt);
    UrlOpener::SetHandler({});
    DateTime::SetClock({});
    OneStartManager::ResetRun();
    SettingsStore::Install(std::move(previousStore));
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(kFrame);
  }
  // Rounds to whole frames: 4.9 seconds become 294.
  void Run(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

  std::vector<std::string> Events() {
    std::vector<std::string> out;
    for (const auto& e : world.Service<HostActivity>().analytics().events()) out.push_back(e.text);
    return out;
  }
  bool Sent(const std::string& event) {
    // Compares the whole text of an event, so a part of it does not match.
    for (const std::string& e : Events())
      if (e == event) return true;
    return false;
  }

  std::unique_ptr<SettingsStore> previousStore;
  World world;
};
