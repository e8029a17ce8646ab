#pragma once
#include <memory>

#include "enemies/ShellEnemy.h"

class AnimatorController;

// The hopping shell enemy: hops along from the start and ignores the activation area; the first
// stomp grounds it (drag 8, full gravity) and it walks 0.2 s later as a plain shell enemy. Its
// shell also flattens plain walkers at shell speed, moving or not, and a fireball kill pays nothing.
class TortansJump : public ShellEnemy {
 public:
  static constexpr float kBounce = 3.0f;
  static constexpr float kHopUp = 0.8f;
  static constexpr Vector2 kHopBoxOffset{3, 0};  // local units
  static constexpr float kGroundedDrag = 8.0f;

  std::shared_ptr<const AnimatorController> animtortans;  // the walking form's animation set
  bool isTortanssJump = true;                             // hops
  float speedJump = 0.2f;                                 // horizontal part of a hop

  TortansJump() { NumClick = 0; }

  void Kill() override;

 protected:
  void Walk(float) override;
  bool WakesOnActivation() const override { return false; }
  bool ComparesPlainPlayerTag() const override { return false; }
  bool KnocksOutWalkersAlways() const override { return true; }
  float BounceImpulse() const override { return kBounce; }
  void Shot(GameObject& fireball) override;
  void LeaveFirstForm() override;

 private:
  void Ground();
  void TakeWalkingLook();
};
