/*
 * Walks until it is dying and sorts contacts by tag: the player is hurt, or kills it while he is
 * undying, and other tags go to ContractTags.
 */
#include "enemies/Spiny.h"

#include "enemies/HeroTarget.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"

void Spiny::Walk(float) {
  if (IsDying) return;
  TurnAtWall();
  PushOn();
}

void Spiny::TagEntered(Collider2D& other, const std::string& tag) {
  if (tag != "Player") {
    ContractTags(other, tag);
    return;
  }
  HeroTarget hero(other.gameObject());
  if (!hero.found()) return;
  if (hero.unDying()) {
    LabelAt(hero);
    PayPoints();
    Kill();
  } else {
    Hurt(hero);
  }
}

void Spiny::Shot(GameObject& fireball) {
  BurstFireball(fireball);
  PayPoints();
  PlayOwnSound();
  Kill();
}
