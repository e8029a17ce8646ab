#pragma once
#include <initializer_list>
#include <string_view>

#include "engine/WorldSystem.h"
#include "engine/ads/AnalyticsSink.h"

// The host application the game runs in, reached by method name as on a phone: "s" shows the host's
// own interstitial (here the local ad card) and "l" logs one named analytics event. A world has a
// host only once the program makes one (world.Service<HostActivity>()); without it the game's host
// calls do nothing, as on a platform with no host.
class HostActivity : public WorldSystem {
 public:
  using WorldSystem::WorldSystem;

  // The host of this world, or null.
  static HostActivity* Current(World& world);

  // False (with a log line) for an unknown method or the wrong number of arguments.
  bool Call(std::string_view method, std::initializer_list<std::string_view> args = {});

  AnalyticsSink& analytics() { return analytics_; }
  int interstitialsShown() const { return interstitialsShown_; }

 private:
  AnalyticsSink analytics_;
  int interstitialsShown_ = 0;
};
