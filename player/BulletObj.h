#pragma once
#include "player/Fireball.h"

// A fireball thrown to the right. It bursts on walls, blocks, flag markers, the boss and other
// fireballs, bounces on the ground and on blocks' tops, and hides an "Enemy" it bumps into.
class BulletObj : public Fireball {
 public:
  BulletObj() : Fireball(1) {}

  void OnTriggerEnter(Collider2D& other) override;
  void OnCollisionEnter(const Collision2D& collision) override;
};
