#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/WorldSystem.h"

// How a shown ad ended; the numbers are the ones the game's result handlers switch on.
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

// The video-ad service the game talks to: initialise with the game's identifier (a 7-digit text),
// ask whether a placement is ready, show it and hear how it ended. Results always arrive on the main
// thread, at the start of a later frame, never from inside Show.
class AdService : public WorldSystem {
 public:
  static constexpr const char* kDefaultPlacement = "video";
  static constexpr const char* kRewardedPlacement = "rewardedVideo";
  using ResultCallback = std::function<void(ShowResult)>;

  using WorldSystem::WorldSystem;

  virtual bool isSupported() const = 0;
  virtual bool isInitialized() const = 0;
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  // An empty placement is the default one.
  virtual bool IsReady(std::string_view placement = {}) const = 0;
  virtual void Show(std::string_view placement = {}, ResultCallback onResult = {}) = 0;

  // The service of this world: the one installed, else the local provider.
  static AdService& Of(World& world);
  // Seven decimal digits.
  static bool IsValidGameId(std::string_view id);
};
