/*
 * Animates the menu's clouds and hero from one running clock. Start records where each cloud
 * stands, and Frame computes its place afresh from that, so rounding to art pixels never adds up.
 */
#include "front_end/MenuScenery.h"

#include <cmath>

#include "engine/Transform.h"
#include "engine/render/Canvas.h"
#include "engine/render/SpriteRenderer.h"

void MenuScenery::Start() {
  startX_.clear();
  for (Transform* c : clouds) startX_.push_back(c ? c->localPosition().x : 0);
}

void MenuScenery::Frame(float dt) {
  time_ += dt;
  const float span = kSpanRight - kSpanLeft;
  const float step = Canvas::kArtPixel;
  for (size_t i = 0; i < clouds.size() && i < startX_.size(); ++i) {
    if (!clouds[i]) continue;
    // A cloud starting at 790 has after one second travelled 1602, which wraps to 2 and puts it
    // near -798.
    const float travelled = std::fmod(startX_[i] - kSpanLeft + kCloudSpeed * time_, span);
    const float x = kSpanLeft + std::floor(travelled / step) * step;
    const Vector3 p = clouds[i]->localPosition();
    if (p.x != x) clouds[i]->setLocalPosition({x, p.y, p.z});
  }
  if (SpriteRenderer* h = hero.get()) {
    // The eyes close for the end of each cycle, from 3.04 to 3.2 seconds.
    const bool closed = blink && std::fmod(time_, kBlinkEvery) > kBlinkEvery - kBlinkFor;
    const Sprite* want = closed ? blink : idle;
    if (want && h->sprite != want) h->sprite = want;
  }
}
