/*
 * Drives the squid by a delayed call that renews itself: Awake starts it, each push sets a
 * velocity and schedules the next, and touching the surface postpones it.
 */
#include "enemies/Blooper.h"

#include "core/EncryptManager.h"
#include "enemies/HeroTarget.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/CircleCollider2D.h"

void Blooper::Awake() {
  Enemy::Awake();
  circle = gameObject().GetComponent<CircleCollider2D>();
  if (Pushes()) Invoke(DECODED("Runblooper"), kFirstPush);
}

void Blooper::Runblooper() {
  if (Body2D* body = _body2D.get()) body->setVelocity({world().random().Range(-kDrift, kDrift), Speedup});
  Invoke(DECODED("Runblooper"), kPushEvery);
}

void Blooper::TagEntered(Collider2D& other, const std::string& tag) {
  if (tag == "Bullet") {
    BurstOnly(other.gameObject());
  } else if (tag == "TopWater") {
    if (!Pushes()) return;
    const std::string push = DECODED("Runblooper");
    // Each push schedules another, so a pending one left in place would start a second chain
    // beside the delayed one.
    CancelInvoke(push);
    Invoke(push, world().random().Range(kSurfaceWaitMin, kSurfaceWaitMax));
  } else if (tag == "BoxCheckHidenObj") {
    SwitchOff();
  } else if (tag == "Player") {
    HeroEntered(other.gameObject());
  }
}

void Blooper::Hurt(HeroTarget& hero) { HurtHero(hero, circle.get()); }

void Blooper::Kill() {
  if (isKill) return;
  // Ends the chain of pushes, as a later one would overwrite the velocity of the fall.
  CancelInvoke(DECODED("Runblooper"));
  if (CircleCollider2D* c = circle.get()) c->setEnabled(false);
  if (Body2D* body = _body2D.get()) body->setGravityScale(kDeadGravity);
  Die(true, true, false);  // no points and no kill count
}
