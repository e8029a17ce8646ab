#pragma once

// A stage that runs inside the physics step, after transforms have followed their bodies and
// before trigger and collision reports go out (the collision kit).
class PhysicsStepHook {
 public:
  virtual ~PhysicsStepHook() = default;
  virtual void AfterBodiesFollow(float dt) = 0;
};
