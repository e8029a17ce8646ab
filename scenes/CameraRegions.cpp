/*
 * Apply looks up the target's region, keeps the largest camera x reached there in floorX_, and
 * turns it into the left bound given to CameraFollow.
 */
#include "scenes/CameraRegions.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/kit/CameraFollow.h"
#include "engine/render/Camera.h"

int CameraRegions::RegionAt(Vector2 p) const {
  // Stops before the last region, which is the fallback; the first match wins where regions
  // overlap.
  for (size_t i = 0; i + 1 < regions.size(); ++i) {
    const Region& r = regions[i];
    if (p.x >= r.min.x && p.x <= r.max.x && p.y >= r.min.y && p.y <= r.max.y) return static_cast<int>(i);
  }
  return regions.empty() ? -1 : static_cast<int>(regions.size()) - 1;
}

void CameraRegions::Apply() {
  GameObject* hero = target.get();
  CameraFollow* f = follow.get();
  if (!hero || !f || regions.empty()) return;
  const int at = RegionAt(hero->transform().position().xy());
  const Region& r = regions[static_cast<size_t>(at)];
  const float camX = f->transform().position().x;
  if (at != current_) {
    current_ = at;
    floorX_ = camX;
    if (Camera* c = camera.get()) c->background = r.sky;
  } else {
    floorX_ = std::max(floorX_, camX);
  }
  const float half = f->ViewSize.x / 2;
  // For x 0 to 20, a view 8 wide and floorX_ 10, left is 6, capped at 12 so a full view still
  // fits.
  const float left = std::min(std::max(r.min.x, floorX_ - half), r.max.x - f->ViewSize.x);
  f->SetBounds({std::max(r.min.x, left), r.min.y}, r.max);
}
