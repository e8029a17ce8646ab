/*
 * Slides the object from where a leg began to the current point, then pauses and picks the next
 * index. A leg timer of exactly zero marks a new leg, and that is when the starting position is
 * taken.
 */
#include "enemies/PathMoveTortansAir.h"

#include "engine/GameObject.h"

void PathMoveTortansAir::Awake() {
  BasePos = transform().position();
  m_curMovTime = MovingTime;
  m_pathIdx = static_cast<int>(Path.size()) - 1;
}

void PathMoveTortansAir::Step(float dt) {
  const int count = static_cast<int>(Path.size());
  if (count == 0) return;
  if (m_waitingTime > 0) {
    m_waitingTime -= dt;
    return;
  }
  // Wraps an index that ran off either end: with 4 points, -1 becomes 3 and 4 becomes 0.
  m_pathIdx = ((m_pathIdx + count) % count + count) % count;
  if (m_curMovTime == 0) m_prevPos = transform().position();
  m_curMovTime += dt;
  const Vector2 point = Path[static_cast<size_t>(m_pathIdx)];
  const Vector3 target{BasePos.x + point.x, BasePos.y + point.y, BasePos.z};
  if (m_curMovTime < MovingTime) {
    transform().setPosition(Vector3::Lerp(m_prevPos, target, m_curMovTime / MovingTime));
    return;
  }
  transform().setPosition(target);
  switch (WrapMode) {
    case eMode::PingPong:
      m_curMovTime = 0;
      m_waitingTime = WaitingTime;
      // The direction flips only at the ends: 3 points are visited as 2, 1, 0, 1, 2.
      m_pingPongForward = m_pingPongForward ? m_pathIdx != 0 : m_pathIdx == count - 1;
      m_pathIdx += m_pingPongForward ? -1 : 1;
      break;
    case eMode::Loop:
      m_curMovTime = 0;
      m_waitingTime = WaitingTime;
      m_pathIdx -= 1;
      break;
    case eMode::None: break;
  }
}
