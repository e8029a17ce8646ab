#pragma once
#include "enemies/Enemy.h"

// The walker that stays on its ledge: like Trundless, but once it has touched a block ("BoxCheck")
// it also turns where the ground ends under its leading corner.
class TrundlesUnDrop : public Enemy {
 public:
  static constexpr float kBounce = 2.0f;

  bool isTileGround = false;  // ledge turning is on

  TrundlesUnDrop() { WalkSpeed = 0.09f; }

  void Kill() override { Die(true); }
  void DieObj() { SwitchOff(); }

  BL_OPERATIONS(TrundlesUnDrop, BL_OP(TrundlesUnDrop, DieObj))

 protected:
  void Walk(float) override { WalkOn(isTileGround); }
  void TagEntered(Collider2D& other, const std::string& tag) override;
  void TouchReported(const KitTriggerHit& hit) override { TouchHero(hit); }
  void Shot(GameObject& fireball) override;
  float BounceImpulse() const override { return kBounce; }
  // Its label shows the points but the score is left as it is.
  void StarSound() override { PlayHitSound(); }
  bool StarPays() const override { return false; }
  void Stomped(HeroTarget& hero) override { PayAndFlatten(hero); }
};
