/*
 * Launches a pooled weapon, turns it in flight and puts it away again. AddToPool leaves a copy
 * switched off, StartRun places and throws it, and ResetDefaul, called by timer or directly, makes
 * it ready for the next throw.
 */
#include "enemies/Weapon.h"

#include "core/EncryptManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/Body2D.h"

void Weapon::Awake() {
  if (!m_body2D) m_body2D = gameObject().GetComponent<Body2D>();
}

void Weapon::StartRun(Vector3 m_velocity, Vector3 tranStart) {
  transform().setPosition(tranStart);
  gameObject().SetActive(true);
  if (!m_body2D) m_body2D = gameObject().GetComponent<Body2D>();
  if (Body2D* body = m_body2D.get()) {
    body->SnapToTransform();
    body->setVelocity({m_velocity.x, m_velocity.y});
  }
  // A throw to the left turns by +360 degrees, one to the right by -360.
  if (spinPeriod > 0) Spin(m_velocity.x < 0 ? 360.0f : -360.0f);
  Invoke(DECODED("ResetDefaul"), kFlightTime);
}

Vector3 Weapon::ThrowingPoint(const Transform& thrower, Vector2 offset) {
  // The offset is subtracted: an unturned, unscaled thrower at (5, 2) with offset (1, -0.5) throws
  // from (4, 2.5).
  return thrower.position() - thrower.TransformVector({offset.x, offset.y, 0});
}

GameObject* Weapon::AddToPool(const GameObject& original, const Transform& thrower, Vector2 offset) {
  GameObject* g = thrower.gameObject().world().Clone(original, thrower.parent());
  if (!g) return nullptr;
  g->transform().setLocalScale({1, 1, 1});
  g->transform().setPosition(ThrowingPoint(thrower, offset));
  g->transform().setRotation(thrower.rotation());
  g->SetActive(false);
  return g;
}

void Weapon::ResetDefaul() {
  // After an early put-away the old timer would still be pending and could cut the next flight
  // short.
  CancelInvoke(DECODED("ResetDefaul"));
  world().tweens().CancelAll(gameObject());
  gameObject().SetActive(false);
}

// One turn after another for as long as it flies; switching it off or the hero's cancel ends it.
void Weapon::Spin(float turn) {
  GameObject& me = gameObject();
  TweenOptions o;
  o.onFinished = [self = Ref<Weapon>(this), turn] {
    Weapon* w = self.get();
    if (w && w->gameObject().activeInHierarchy()) w->Spin(turn);
  };
  const float from = transform().localRotation();
  world().tweens().LocalRotation(me, from + turn, spinPeriod, std::move(o));
}
