#include "enemies/Rocket.h"

#include "core/EncryptManager.h"
#include "enemies/Enemy.h"
#include "enemies/HeroTarget.h"
#include "engine/GameObject.h"
#include "engine/kit/KitRectCollider.h"
#include "engine/kit/KitReports.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"

void Rocket::FindParts() {
  if (!m_body2D) m_body2D = gameObject().GetComponent<Body2D>();
  if (!m_boxcolider2D) m_boxcolider2D = gameObject().GetComponent<BoxCollider2D>();
  if (Body2D* body = m_body2D.get()) body->setKinematic(true);
}

void Rocket::StarRun() {
  ResetRocket();
  // A reset still pending from an earlier fall must not put this flight away.
  CancelInvoke(DECODED("ResetRocket"));
  isRun = true;
  gameObject().SetActive(true);
}

void Rocket::ResetRocket() {
  gameObject().SetActive(false);
  FindParts();
  IsDying = false;
  isRun = false;
  transform().setPosition(tranStart);
  if (BoxCollider2D* box = m_boxcolider2D.get()) box->setEnabled(true);
  transform().setLocalScale({1, 1, 1});
}

void Rocket::Step(float dt) {
  reported_ = false;
  if (!isRun) return;
  Transform& t = transform();
  if (!IsDying) {
    const Vector2 left = -t.right() * (Speed * t.localScale().x * dt);
    t.Translate({left.x, left.y, 0});
  } else {
    const Vector2 down = -t.up() * (kFallSpeed * dt);
    t.Translate({down.x, down.y, 0});
  }
}

void Rocket::OnKitTriggerStay(const KitTriggerHit& hit) {
  if (!hit.collider) return;
  reported_ = true;
  Contact(hit.collider->gameObject(), hit.normal);
}

// The kit sees a trigger only where a ray starts outside it, and a rocket crosses more than a still
// hero's skin in one step: when it has run into him with no report, the overlap is the report, with
// the normal the kit would have given (up when he is over its middle, else towards his side).
void Rocket::OnTriggerStay(Collider2D& other) {
  if (reported_ || !isRun || IsDying) return;
  BoxCollider2D* mine = m_boxcolider2D.get();
  if (!mine || !mine->isActiveAndEnabled() || !other.gameObject().CompareTag(Enemy::HeroTag())) return;
  Vector2 lo, hi, heroLo, heroHi;
  if (!mine->bounds(lo, hi) || !other.bounds(heroLo, heroHi)) return;
  const Vector2 up = transform().up();
  const Vector2 centre = (lo + hi) * 0.5f, heroCentre = (heroLo + heroHi) * 0.5f;
  Vector2 normal{heroCentre.x < centre.x ? -1.0f : 1.0f, 0};
  if (heroLo.y > centre.y) normal = up;
  reported_ = true;
  Contact(other.gameObject(), normal);
}

void Rocket::Contact(GameObject& other, Vector2 normal) {
  const float dot = transform().up().Dot(normal);
  if (!other.CompareTag(Enemy::HeroTag())) return;
  HeroTarget hero(other);
  if (!hero.found()) return;
  if (hero.unDying()) {
    Kill();
  } else if (dot <= Enemy::kStompDot) {  // the kit's one-sided slope threshold, as for enemies
    Enemy::HurtHero(hero, m_boxcolider2D.get());
  } else {
    hero.Bounce(kBounce, kRunnerBounce);
    Kill();
  }
}

void Rocket::Kill() {
  IsDying = true;
  for (Collider2D* c : gameObject().GetComponentsInChildren<Collider2D>(true)) c->setEnabled(false);
  Transform& t = transform();
  Vector3 s = t.localScale();
  s.y = -s.y;
  t.setLocalScale(s);
  Vector3 p = t.position();
  p.z = -1;
  t.setPosition(p);
  if (Body2D* body = m_body2D.get()) {
    body->setVelocity({0, 0});
    body->AddForce(t.up(), ForceMode2D::Impulse);  // a kinematic body takes no impulse: it just sinks
  }
  Invoke(DECODED("ResetRocket"), kFallTime);
}
