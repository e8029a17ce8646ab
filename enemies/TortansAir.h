#pragma once
#include <memory>

#include "engine/Ref.h"
#include "enemies/ShellEnemy.h"

class AnimatorController;
class PathMoveTortansAir;

// The winged shell enemy: flies its path, carried by its PathMoveTortansAir on a kinematic body,
// and ignores the activation area. The first stomp takes its wings: it falls, and walks 0.2 s later
// as a plain shell enemy.
class TortansAir : public ShellEnemy {
 public:
  static constexpr float kBounce = 3.0f;

  std::shared_ptr<const AnimatorController> animtortans;  // the walking form's animation set
  Ref<PathMoveTortansAir> pathTortansair;

  TortansAir() { NumClick = 0; }

  void Kill() override;

 protected:
  void Awake() override;
  void PlayerLeft() override {
    isCheckColider = false;
    dot = 0;
  }
  bool WakesOnActivation() const override { return false; }
  bool ComparesPlainPlayerTag() const override { return false; }
  float BounceImpulse() const override { return kBounce; }
  void StarSound() override {}  // a star kills it silently
  void LeaveFirstForm() override;

 private:
  // Wings off: no path, a falling body, the walking form's look, turned about.
  void Ground(bool withKitOff);
};
