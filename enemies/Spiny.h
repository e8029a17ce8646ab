#pragma once
#include "enemies/Enemy.h"

// The spiked walker: it cannot be stomped. It hurts the hero whenever he enters its contact area,
// from any side, and dies only to a star, a fireball, a bump from below or a shell.
class Spiny : public Enemy {
 public:
  Spiny() { WalkSpeed = 0.1f; }

  void Kill() override { Die(true); }

 protected:
  void Walk(float) override { WalkOn(); }
  void TagEntered(Collider2D& other, const std::string& tag) override;
  void StarSound() override {}  // a star kills it silently
};
