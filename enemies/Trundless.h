#pragma once
#include "enemies/Enemy.h"

// The plain walker: walks to and fro, is flattened by a stomp, hurts the hero from the side.
class Trundless : public Enemy {
 public:
  static constexpr float kBounce = 3.0f;

  Trundless() { WalkSpeed = 0.1f; }

  void Kill() override { Die(true); }
  // Switches the flattened walker off; its flattened animation calls it when it ends.
  void DieObj() { SwitchOff(); }

  BL_OPERATIONS(Trundless, BL_OP(Trundless, DieObj))

 protected:
  void Walk(float) override { WalkOn(); }
  void TagEntered(Collider2D& other, const std::string& tag) override { ContractTags(other, tag); }
  void TouchReported(const KitTriggerHit& hit) override { TouchHero(hit); }
  float BounceImpulse() const override { return kBounce; }
  void Stomped(HeroTarget& hero) override { PayAndFlatten(hero); }
};
