#pragma once
#include "enemies/Enemy.h"

// The swimming fish: a kinematic body that keeps the velocity it was given when the level started.
// It hurts the hero on entry, dies to a fireball (which shows its points without paying them) and
// to a star-powered hero (who is paid).
class Cheep : public Enemy {
 public:
  static constexpr float kDeadGravity = 0.8f;

  float speedup = -0.5f;  // horizontal velocity it swims with

  void Kill() override;

 protected:
  void Start() override;
  void TagEntered(Collider2D& other, const std::string& tag) override;
  void StarSound() override { PlayHitSound(); }
  // A small hero's fatal touch switches the fish's contact area off first.
  void Hurt(HeroTarget& hero) override;

  // The fish's death: upside down, a small hop and a fall under the given gravity scale.
  void FishDeath(float gravityScale);
};
