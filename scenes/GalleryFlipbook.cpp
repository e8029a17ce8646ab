/*
 * Cycles a sprite renderer through its frames by elapsed time, doing nothing without a renderer or
 * frames.
 */
#include "scenes/GalleryFlipbook.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"

void GalleryFlipbook::Start() { renderer_ = gameObject().GetComponent<SpriteRenderer>(); }

void GalleryFlipbook::Frame(float dt) {
  if (!renderer_ || frames.empty()) return;
  clock_ += dt;
  // With 6 frames, 1.3 seconds at 8 a second gives 10, which wraps to frame 4.
  auto index = static_cast<size_t>(std::floor(clock_ * framesPerSecond)) % frames.size();
  renderer_->sprite = frames[index];
}
