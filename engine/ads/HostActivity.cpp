/*
 * Maps the host's method names to local actions, matching on both the name and the argument count;
 * anything else is logged and refused.
 */
#include "engine/ads/HostActivity.h"

#include <string>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ads/LocalAdProvider.h"

HostActivity* HostActivity::Current(World& world) { return world.FindService<HostActivity>(); }

bool HostActivity::Call(std::string_view method, std::initializer_list<std::string_view> args) {
  if (method == "s" && args.size() == 0) {
    ++interstitialsShown_;
    // Service creates the local provider if the world has none yet.
    world_.Service<LocalAdProvider>().ShowHostInterstitial();
    return true;
  }
  if (method == "l" && args.size() == 1) {
    analytics_.Record(*args.begin());
    return true;
  }
  Log::Error("host: no method '" + std::string(method) + "' taking " + std::to_string(args.size()) + " arguments");
  return false;
}
