#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vec.h"

class Body2D;

// One thrown weapon of a thrower's pool of six: placed at the throwing point, launched with a
// velocity, then left to its body's physics until it is put away two seconds later (or earlier,
// when its turn in the pool comes round again). The boss and the hammer thrower share it.
class Weapon : public Component {
 public:
  static constexpr float kFlightTime = 2.0f;

  Ref<Body2D> m_body2D;  // the weapon's body; found on the object when the template leaves it unset
  // Seconds per whole turn while it flies, turning the way it is thrown; 0 keeps it upright. The
  // hero stops the turning (all tweens of the object) when the weapon kills him.
  float spinPeriod = 0;

  // World position := tranStart, switched on, velocity := (m_velocity.x, m_velocity.y), and put
  // away after kFlightTime.
  void StartRun(Vector3 m_velocity, Vector3 tranStart);
  // Cancels the pending put-away and switches the object off.
  void ResetDefaul();

  // Where a thrower throws from: `offset` in its own axes, taken from its position.
  static Vector3 ThrowingPoint(const Transform& thrower, Vector2 offset);
  // One weapon more for a thrower's pool: a copy of `original` beside the thrower (under its parent),
  // at its throwing point, turned as it is, switched off. Null when no copy could be made.
  static GameObject* AddToPool(const GameObject& original, const Transform& thrower, Vector2 offset);


  BL_OPERATIONS(Weapon, BL_OP(Weapon, ResetDefaul))

 protected:
  void Awake() override;

 private:
  void Spin(float turn);
};
