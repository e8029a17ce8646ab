#pragma once
#include "engine/Vec.h"

// The runner hero's movement record: it integrates gravity, the step's acceleration and drag itself
// and gives the position the controller writes back into the hero. Nothing here touches the scene.
class PlatformCharacterPhysics {
 public:
  // The engine's fixed step, which the tuning solvers assume.
  static constexpr float kStep = 0.02f;
  static constexpr float k_MaxTimeToSolveTimeToReachSpeed = 5.0f;

  Vector3 m_pos{0, 0, 0};
  Vector3 m_vel{0, 0, 0};
  Vector3 m_acc{0, 0, 0};
  Vector3 m_gravity{0, -9.8f, 0};
  float m_terminalVel = 0;  // largest falling speed when above 0
  float m_maxHSpeed = 0;    // largest horizontal speed when 0 or above
  Vector3 m_drag{0, 0, 0};  // per second, per axis
  Vector3 m_prevPos{0, 0, 0};

  PlatformCharacterPhysics() = default;
  // Copies the motion and its limits; the previous position starts afresh.
  PlatformCharacterPhysics(const PlatformCharacterPhysics& o)
      : m_pos(o.m_pos),
        m_vel(o.m_vel),
        m_acc(o.m_acc),
        m_gravity(o.m_gravity),
        m_terminalVel(o.m_terminalVel),
        m_maxHSpeed(o.m_maxHSpeed),
        m_drag(o.m_drag) {}
  PlatformCharacterPhysics& operator=(const PlatformCharacterPhysics&) = default;

  Vector3 Position() const { return m_pos; }
  void Position(Vector3 v) { m_pos = v; }
  Vector3 Velocity() const { return m_vel; }
  void Velocity(Vector3 v) { m_vel = v; }
  Vector3 Acceleration() const { return m_acc; }
  void Acceleration(Vector3 v) { m_acc = v; }
  Vector3 Gravity() const { return m_gravity; }
  void Gravity(Vector3 v) { m_gravity = v; }
  float TerminalVelocity() const { return m_terminalVel; }
  void TerminalVelocity(float v) { m_terminalVel = v; }
  float MaxHSpeed() const { return m_maxHSpeed; }
  void MaxHSpeed(float v) { m_maxHSpeed = v; }
  Vector3 Drag() const { return m_drag; }
  void Drag(Vector3 v) { m_drag = v; }
  float HSpeed() const { return m_vel.x; }
  void HSpeed(float v) { m_vel.x = v; }
  float VSpeed() const { return m_vel.y; }
  void VSpeed(float v) { m_vel.y = v; }
  float HDrag() const { return m_drag.x; }
  void HDrag(float v) { m_drag.x = v; }
  Vector3 DeltaDisp() const { return m_pos - m_prevPos; }

  void AddAcceleration(Vector3 acc) { m_acc += acc; }
  void UpdatePhysics(float timeDt);

  // Closed forms for tuning (not used in play), on the record's position, velocity and gravity.
  float SolveTimeToPosY(float posY) const;
  float SolveJumpSpeedToReachHeight(float height) const;
  float SolveMaxJumpHeight(float jumpSpeed, float jumpAcc, float jumpAccTime) const;
  float SolveJumpAccToReachHeight(float height, float jumpSpeed, float jumpAccTime) const;
  static float SolveMaxSpeedWithAccAndDrag(float acc, float drag);
  float SolveMapHorizontalSpeedWithAcc(float acc) const { return SolveMaxSpeedWithAccAndDrag(acc, m_drag.x); }
  static float SolveTimeToReachSpeed(float speed, float acc, float drag, float precision);

 private:
  void ClampVelocity();
  // A boost time rounded up to whole steps, since the boost is given step by step.
  static float WholeSteps(float t);
};
