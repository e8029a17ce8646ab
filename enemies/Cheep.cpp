#include "enemies/Cheep.h"

#include "enemies/HeroTarget.h"
#include "engine/GameObject.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"

void Cheep::Start() {
  // The level may have given it its own speed after it was built.
  if (Body2D* body = _body2D.get()) body->setVelocity({speedup, 0});
}

void Cheep::TagEntered(Collider2D& other, const std::string& tag) {
  if (tag == "Bullet") {
    // The label shows the points but the score stays as it was.
    PlayHitSound();
    BurstFireball(other.gameObject());
    Kill();
  } else if (tag == "BoxCheckHidenObj") {
    SwitchOff();
  } else if (tag == "Player") {
    // A hero in his grace after a hit passes through the fish, even with a star.
    if (!HeroTarget(other.gameObject()).IsResetState()) HeroEntered(other.gameObject());
  }
}

void Cheep::Hurt(HeroTarget& hero) { HurtHero(hero, boxcoli2d.get()); }

void Cheep::Kill() { FishDeath(kDeadGravity); }

void Cheep::FishDeath(float gravityScale) {
  if (isKill) return;
  // A swimming body is kinematic: it falls only once it is dynamic again.
  if (Body2D* body = _body2D.get()) {
    body->setKinematic(false);
    body->setGravityScale(gravityScale);
  }
  Die(true);
}
