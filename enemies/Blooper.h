#pragma once
#include "enemies/Enemy.h"

class CircleCollider2D;

// The squid: it rises in pushes every two seconds and sinks slowly under its own gravity between
// them; at the water's surface ("TopWater") it waits about four seconds before the next push.
// Fireballs burst on it without harming it. Its contact area is a circle.
class Blooper : public Enemy {
 public:
  static constexpr float kFirstPush = 1.0f;
  static constexpr float kPushEvery = 2.0f;
  static constexpr float kSurfaceWaitMin = 4.0f, kSurfaceWaitMax = 4.2f;
  static constexpr float kDrift = 0.5f;  // a push's sideways speed is uniform in [-kDrift, kDrift]
  static constexpr float kDeadGravity = 0.8f;

  float Speedup = 0.3f;  // upward velocity of a push
  Ref<CircleCollider2D> circle;

  void Runblooper();
  // No part of the game kills a squid; kept for a level that wants one gone.
  void Kill() override;

  BL_OPERATIONS_OF(Blooper, Enemy, BL_OP(Blooper, Runblooper))

 protected:
  void Awake() override;
  void TagEntered(Collider2D& other, const std::string& tag) override;
  void StarContact(HeroTarget&) override {}  // a star passes it by, unharmed
  // A small hero's fatal touch switches the squid's circle off first.
  void Hurt(HeroTarget& hero) override;
  // The still squid neither pushes nor minds the surface.
  virtual bool Pushes() const { return true; }
};
