/*
 * Picks a left-going fireball's reaction from the touched object's tag, with one table for
 * triggers and one for collisions. Unlisted tags fall to ParentRule, so a tile without a listed
 * tag still reacts through the parent that owns it.
 */
#include "player/BulletObjLeft.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"

namespace {
bool IsFlag(const std::string& tag) {
  return tag == "Flag01" || tag == "Flag02" || tag == "Flag03" || tag == "Flag04" || tag == "Flag05";
}
}  // namespace

void BulletObjLeft::OnTriggerEnter(Collider2D& other) {
  const GameObject& o = other.gameObject();
  const std::string& tag = o.tag;
  if (tag == "Player") return;
  if (tag == "BoxCheckRight" || IsFlag(tag) || tag == "Tile_Box") StartAnim();
  else ParentRule(o);
}

void BulletObjLeft::OnCollisionEnter(const Collision2D& collision) {
  GameObject* o = collision.gameObject;
  if (!o) return;
  const std::string& tag = o->tag;
  if (tag == "Player") return;
  if (tag == "ResetRemove" || tag == "BoxBrick" || tag == "BoxQuest" || tag == "Tile_Ground") Bounce();
  else if (tag == "Tile_Box") StartAnim();
  else if (tag == "Bullet") BackToPool();
  else if (tag == "Enemy") o->SetActive(false);
  else ParentRule(*o);
}

// Straight back to the pool: the pending expiry stays and finds it hidden already.
void BulletObjLeft::BackToPool() {
  // Velocity, freezes and sprite are left for HidenObj to reset when the expiry runs. If the
  // fireball is thrown again earlier, StartBuillet cancels that expiry and sets a new velocity.
  transform().setLocalPosition({0, 0, 0});
  gameObject().SetActive(false);
  if (Body2D* b = _rigi.get()) b->setKinematic(true);
}
