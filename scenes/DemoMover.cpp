/*
 * Start takes the local x as the swing's centre and launches Blink, which writes scale while Step
 * writes position.
 */
#include "scenes/DemoMover.h"

#include "engine/GameObject.h"

void DemoMover::Start() {
  origin_ = transform().localPosition().x;
  StartSequence(Blink());
}

void DemoMover::Step(float dt) {
  Vector3 p = transform().localPosition();
  p.x += direction_ * speed * dt;
  // Sets the sign instead of flipping it, so an overshoot cannot reverse twice.
  if (p.x > origin_ + range) direction_ = -1;
  if (p.x < origin_ - range) direction_ = 1;
  transform().setLocalPosition(p);
}

Sequence DemoMover::Blink() {
  for (;;) {
    transform().setLocalScale({1.2f, 1.2f, 1});
    co_await Wait(0.25f);
    transform().setLocalScale({1, 1, 1});
    co_await Wait(0.75f);
    ++blinks;
  }
}
