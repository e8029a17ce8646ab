#pragma once
#include "player/Fireball.h"

// A fireball thrown to the left. It flies as the right-going one mirrored, but its tables differ:
// it passes ground triggers and the boss, and a fireball it bumps sends it back to the pool at once.
class BulletObjLeft : public Fireball {
 public:
  BulletObjLeft() : Fireball(-1) {}

  void OnTriggerEnter(Collider2D& other) override;
  void OnCollisionEnter(const Collision2D& collision) override;

 private:
  void BackToPool();
};
