/*
 * Launches its body upwards whenever it touches something tagged "Ground_Die", and hands a hero
 * who can be hurt to the shared enemy damage code.
 */
#include "enemies/SmallFire.h"

#include "enemies/Enemy.h"
#include "enemies/HeroTarget.h"
#include "engine/GameObject.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/CircleCollider2D.h"

void SmallFire::Awake() { _rigi = gameObject().GetComponent<Body2D>(); }

void SmallFire::StartFly() {
  // The velocity is replaced, not added to, so the falling speed is lost and every leap starts
  // alike.
  if (Body2D* body = _rigi.get()) body->setVelocity({_JumpFire.x, _JumpFire.y});
}

void SmallFire::OnTriggerEnter(Collider2D& other) {
  GameObject& o = other.gameObject();
  if (o.CompareTag("Ground_Die")) {
    StartFly();
    return;
  }
  if (!o.CompareTag("Player")) return;
  HeroTarget hero(o);
  if (!hero.found() || hero.unDying()) return;
  Enemy::HurtHero(hero, gameObject().GetComponent<CircleCollider2D>());
}
