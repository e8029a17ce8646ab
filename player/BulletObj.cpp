/*
 * Maps the tag of whatever the fireball touches to a reaction inherited from Fireball, with one
 * table for triggers and one for solid contacts.
 */
#include "player/BulletObj.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"

namespace {
bool IsFlag(const std::string& tag) {
  return tag == "Flag01" || tag == "Flag02" || tag == "Flag03" || tag == "Flag04" || tag == "Flag05";
}
}  // namespace

void BulletObj::OnTriggerEnter(Collider2D& other) {
  const GameObject& o = other.gameObject();
  const std::string& tag = o.tag;
  if (tag == "Player") return;
  // Ground bursts the fireball here, yet OnCollisionEnter bounces it off the same tag, so the two
  // tables are not interchangeable.
  if (tag == "Tile_Ground" || tag == "BoxCheckRight" || IsFlag(tag) || tag == "Tile_Box" || tag == "Bullet")
    StartAnim();
  else ParentRule(o);
}

void BulletObj::OnCollisionEnter(const Collision2D& collision) {
  GameObject* o = collision.gameObject;
  if (!o) return;
  const std::string& tag = o->tag;
  // Checked first, so the hero never reaches ParentRule, where his parent's tag could decide.
  if (tag == "Player") return;
  if (tag == "ResetRemove" || tag == "BoxBrick" || tag == "BoxQuest" || tag == "Tile_Ground") Bounce();
  else if (tag == "Tile_Box" || tag == "Gorvak" || tag == "Bullet") StartAnim();
  else if (tag == "Enemy") o->SetActive(false);
  else ParentRule(*o);
}
