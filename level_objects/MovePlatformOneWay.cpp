/*
 * Step moves the platform along one leg at a time: it waits out any pause, interpolates towards
 * the point at m_pathIdx and, when the leg's time is up, lands on it and lets WrapMode choose the
 * next index. The timer m_curMovTime carries the state between steps, and resetting it to 0 makes
 * the next moving step record the leg's start.
 */
#include "level_objects/MovePlatformOneWay.h"

#include "core/EncryptManager.h"
#include "engine/GameObject.h"
#include "engine/physics/BoxCollider2D.h"

void MovePlatformOneWay::Awake() {
  BasePos = transform().position();
  // A full timer makes the first active step finish a leg at once, putting the platform on the
  // last point.
  m_curMovTime = MovingTime;
  m_pathIdx = static_cast<int>(Path.size()) - 1;
  Invoke(DECODED("StartRunMove"), TimeDelay);
}

void MovePlatformOneWay::Resetbox() {
  if (BoxCollider2D* box = box2dchildren.get()) box->setEnabled(true);
}

bool MovePlatformOneWay::Turn(int count) {
  // Reverses at either end: with 3 points the index runs 2, 1, 0, 1, 2.
  m_pingPongForward = m_pingPongForward ? m_pathIdx != 0 : m_pathIdx == count - 1;
  return m_pingPongForward;
}

void MovePlatformOneWay::BoxOffForASecond() {
  if (BoxCollider2D* box = box2dchildren.get()) box->setEnabled(false);
  // A later leg end moves the switch-on to one second after itself.
  const std::string op = DECODED("Resetbox");
  CancelInvoke(op);
  Invoke(op, kBoxOffSeconds);
}

void MovePlatformOneWay::Step(float dt) {
  if (isDelay) return;
  const int count = static_cast<int>(Path.size());
  if (count == 0) return;
  if (m_waitingTime > 0) {
    m_waitingTime -= dt;
    return;
  }
  // Loop lets the index fall below 0, and this wraps it: with 3 points, -1 becomes 2.
  m_pathIdx = ((m_pathIdx % count) + count) % count;
  if (m_curMovTime == 0) m_prevPos = transform().position();
  m_curMovTime += dt;
  const Vector2 point = Path[static_cast<size_t>(m_pathIdx)];
  const Vector3 target{BasePos.x + point.x, BasePos.y + point.y, transform().position().z};
  if (m_curMovTime < MovingTime) {
    const float t = m_curMovTime / MovingTime;
    const Vector3 from{m_prevPos.x, m_prevPos.y, target.z};
    // A reversed leg starts at its target and ends at m_prevPos. With two points in OneWayUp, the
    // leg from point 1 to point 0 is thus shown as 0 to 1, the same way as the next leg.
    transform().setPosition(isOneWay ? Vector3::Lerp(target, from, t) : Vector3::Lerp(from, target, t));
    return;
  }
  transform().setPosition(target);
  switch (WrapMode) {
    case eMode::None: break;
    case eMode::Loop:
      m_curMovTime = 0;
      m_waitingTime = WaitingTime;
      m_pathIdx -= 1;
      break;
    case eMode::PingPong:
      m_curMovTime = 0;
      m_waitingTime = WaitingTime;
      m_pathIdx += Turn(count) ? -1 : 1;
      break;
    case eMode::OneWayUp:
      m_curMovTime = 0;
      m_waitingTime = WaitingTime;
      isOneWay = Turn(count);
      m_pathIdx += isOneWay ? -1 : 1;
      BoxOffForASecond();
      break;
    case eMode::OneWayDown:
      m_curMovTime = 0;
      isOneWay = !Turn(count);
      m_pathIdx += isOneWay ? 1 : -1;
      BoxOffForASecond();
      break;
  }
}
