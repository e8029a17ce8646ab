/*
 * Picks the ad service of a world, preferring any AdService already made there and creating the
 * local provider only when there is none.
 */
#include "engine/ads/AdService.h"

#include "engine/World.h"
#include "engine/ads/LocalAdProvider.h"

AdService& AdService::Of(World& world) {
  if (AdService* installed = world.FindService<AdService>()) return *installed;
  return world.Service<LocalAdProvider>();
}

bool AdService::IsValidGameId(std::string_view id) {
  if (id.size() != 7) return false;
  for (char c : id)
    if (c < '0' || c > '9') return false;
  return true;
}
