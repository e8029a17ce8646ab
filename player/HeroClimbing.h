#pragma once
#include <vector>

class Collider2D;
class SmartPlatformController;

// The level hero on ladders: when he takes hold of one and lets go, and how he moves while holding
// it. The ladders are colliders on the controller's ClimbingLayers; the climbing state stays on the
// controller (m_isClimbing, m_currentClimbingCollider), where the rest of the game reads it.
class HeroClimbing {
 public:
  explicit HeroClimbing(SmartPlatformController& hero);
  // Bound to one controller: a copy would work on the wrong one.
  HeroClimbing(const HeroClimbing&) = delete;
  // A cloned controller's part stays bound to its own controller: assigning copies nothing.
  HeroClimbing& operator=(const HeroClimbing&) { return *this; }

  // One physics step on the ladder: d and v are the wanted horizontal and vertical moves.
  void Step(float dt, float d, float v);
  // After each step: takes hold of a ladder or lets go, by the vertical control v.
  void Choose(float v);
  void Start();
  void Stop();
  Collider2D* Below(float factor);
  Collider2D* Above();

 private:
  Collider2D* Ray(bool below, float factor);

  SmartPlatformController& hero_;
  std::vector<Collider2D*> scratch_;
};
