/*
 * Advances the runner's motion one step at a time and solves the same motion backwards for tuning
 * values. UpdatePhysics turns the acceleration gathered since the last step into a displacement
 * and a new velocity, then empties it, so callers add theirs again for each step. The solvers
 * leave the record unchanged and expect a negative gravity.
 */
#include "player/PlatformCharacterPhysics.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

void PlatformCharacterPhysics::ClampVelocity() {
  if (m_terminalVel > 0 && m_vel.y < -m_terminalVel) m_vel.y = -m_terminalVel;
  if (m_maxHSpeed >= 0) m_vel.x = std::clamp(m_vel.x, -m_maxHSpeed, m_maxHSpeed);
}

void PlatformCharacterPhysics::UpdatePhysics(float timeDt) {
  m_acc += m_gravity;
  ClampVelocity();
  m_prevPos = m_pos;
  Vector3 disp = m_vel * timeDt + m_acc * (0.5f * timeDt * timeDt);
  // The limit holds for the displacement too, even with a negative limit left at its sign.
  const float maxDx = m_maxHSpeed * timeDt;
  disp.x = std::min(std::max(disp.x, -std::fabs(maxDx)), std::fabs(maxDx));
  m_pos += disp;
  m_vel += m_acc * timeDt;
  ClampVelocity();
  // The clamp stops a strong drag from reversing the motion: a drag of 60 over 0.02 seconds gives
  // -0.2, which becomes 0.
  m_vel.x *= Clamp01(1 - m_drag.x * timeDt);
  m_vel.y *= Clamp01(1 - m_drag.y * timeDt);
  m_acc = {0, 0, 0};
}

float PlatformCharacterPhysics::WholeSteps(float t) {
  if (t <= 0) return t;
  // With steps of 0.02, 0.05 leaves 0.01 and becomes 0.06; a tiny remainder is taken as rounding
  // noise.
  const float r = std::fmod(t, kStep);
  return r > 0.00001f ? t + kStep - r : t;
}

float PlatformCharacterPhysics::SolveTimeToPosY(float posY) const {
  const float g = m_gravity.y, vy = m_vel.y;
  // With g negative this is the later crossing, on the way down: a speed of 4.9 under -9.8 is back
  // at its own height after 1 second.
  return (-vy - std::sqrt(vy * vy - 2 * g * (m_pos.y - posY))) / g;
}

float PlatformCharacterPhysics::SolveJumpSpeedToReachHeight(float height) const {
  return std::sqrt(-2 * m_gravity.y * height);
}

float PlatformCharacterPhysics::SolveMaxJumpHeight(float jumpSpeed, float jumpAcc, float jumpAccTime) const {
  const float g = m_gravity.y;
  const float T = WholeSteps(jumpAccTime);
  const float a = g + jumpAcc;
  const float t1 = -jumpSpeed / a;
  // Still rising when the boost ends (a boost stronger than gravity included): the second arc.
  if (t1 > 0 && t1 <= T) return jumpSpeed * t1 + 0.5f * a * t1 * t1;
  const float vEnd = jumpSpeed + a * T;
  const float t2 = -vEnd / g;
  return jumpSpeed * T + 0.5f * a * T * T + vEnd * t2 + 0.5f * g * t2 * t2;
}

float PlatformCharacterPhysics::SolveJumpAccToReachHeight(float height, float jumpSpeed, float jumpAccTime) const {
  const float g = m_gravity.y;
  const float T = WholeSteps(jumpAccTime);
  const float b = -2 * jumpSpeed * T + g * T * T;
  const float D = b * b + 4 * T * T * (2 * g * (T * jumpSpeed - height) - jumpSpeed * jumpSpeed);
  float x = (-b - std::sqrt(D)) / (-2 * T * T);
  // No upward speed left at the boost's end means the top lies inside the boost, so one arc
  // decides. x includes gravity, hence the subtraction below.
  if (-(T * x + jumpSpeed) / g <= 0) x = jumpSpeed * jumpSpeed / (-2 * height);
  return x - g;
}

float PlatformCharacterPhysics::SolveMaxSpeedWithAccAndDrag(float acc, float drag) {
  return kStep * (1 - kStep * drag) * acc / (kStep * drag);
}

float PlatformCharacterPhysics::SolveTimeToReachSpeed(float speed, float acc, float drag, float precision) {
  if (kStep * drag == 1) return 0;
  const float a = std::fabs(acc);
  if (std::fabs(speed) > SolveMaxSpeedWithAccAndDrag(a, drag)) return std::numeric_limits<float>::infinity();
  float v = 0, t = 0;
  while (std::fabs(speed) - v > precision) {
    t += kStep;
    if (t >= k_MaxTimeToSolveTimeToReachSpeed) return k_MaxTimeToSolveTimeToReachSpeed;
    v = (v + a * kStep) * (1 - kStep * drag);
  }
  return t;
}
