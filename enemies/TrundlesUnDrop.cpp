#include "enemies/TrundlesUnDrop.h"

#include "engine/GameObject.h"
#include "engine/kit/KitRectCollider.h"

void TrundlesUnDrop::CopyFrom(const Component& other) {
  Enemy::CopyFrom(other);
  if (const auto* o = dynamic_cast<const TrundlesUnDrop*>(&other)) isTileGround = o->isTileGround;
}

void TrundlesUnDrop::Walk(float) {
  if (IsDying) return;
  KitRectCollider* kit = _smartRect.get();
  // Bottom ray 0 is the corner on the leading side: no ground under it is a ledge.
  if (!TurnAtWall() && isTileGround && kit && !kit->SkinRayTouches(KitSide::Bottom, 0)) TurnBack();
  PushOn();
}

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
