/*
 * Turns ledge checks on at the first "BoxCheck" contact, and settles a fireball hit with sound,
 * burst and points.
 */
#include "enemies/TrundlesUnDrop.h"

#include "engine/GameObject.h"

void TrundlesUnDrop::TagEntered(Collider2D& other, const std::string& tag) {
  if (tag == "BoxCheck") isTileGround = true;
  else ContractTags(other, tag);
}

void TrundlesUnDrop::Shot(GameObject& fireball) {
  PlayHitSound();
  BurstFireball(fireball);
  PayPoints();
  Kill();
}
