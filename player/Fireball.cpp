/*
 * Handles one pooled fireball from throw to return. StartBuillet wakes it and arms a timer for
 * HidenObj, which undoes what flight and burst changed so that the object can be thrown again.
 * Bounce and StartAnim are the reactions that subclasses choose from.
 */
#include "player/Fireball.h"

#include <string>

#include "core/EncryptManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Body2D.h"
#include "engine/render/SpriteRenderer.h"
#include "player/EventPlayer.h"

void Fireball::Awake() {
  GameObject& me = gameObject();
  CtrAnim = me.GetComponent<Animator>();
  sp = me.GetComponent<SpriteRenderer>();
  if (SpriteRenderer* r = sp.get()) spdefaul = r->sprite;
  evPlayer = nullptr;
  if (GameObject* hero = world().FindWithTag("Player")) evPlayer = hero->GetComponent<EventPlayer>();
  if (!_rigi) _rigi = me.GetComponent<Body2D>();
}

void Fireball::StartBuillet(const Transform& Player_trans) {
  gameObject().SetActive(true);
  Body2D* body = _rigi.get();
  if (body) body->setKinematic(false);
  const Vector3 hero = Player_trans.position();
  // The offset follows the direction: for a hero at x 2, a left throw starts at 1.89 and a right
  // one at 2.11.
  const Vector2 at{hero.x + kLaunchOffset * direction_, hero.y + kLaunchHeight};
  if (body) {
    body->setPosition(at);
    body->setVelocity({kLaunchVelocity.x * direction_, kLaunchVelocity.y});
  } else {
    transform().setPosition({at.x, at.y, transform().position().z});
  }
  const std::string expiry = DECODED("HidenObj");
  // Drops the timer of an earlier throw. Without this, a fireball thrown again after 0.8 seconds
  // would vanish 0.4 seconds later.
  CancelInvoke(expiry);
  Invoke(expiry, kLifetime);
}

void Fireball::StartAnim() {
  // The freeze holds until HidenObj lifts it; the launch timer keeps running during the burst.
  if (Body2D* b = _rigi.get()) {
    b->setFreezePositionX(true);
    b->setFreezePositionY(true);
  }
  if (Animator* a = CtrAnim.get()) a->Play(DECODED("Burst"));
}

void Fireball::Showlbscore(int upscore, Vector3 tran) {
  if (EventPlayer* ep = evPlayer.get()) ep->Showlbscore(std::to_string(upscore), {tran.x, tran.y, 0});
}

void Fireball::HidenObj() {
  gameObject().SetActive(false);
  transform().setLocalPosition({0, 0, 0});
  if (Body2D* b = _rigi.get()) {
    b->setKinematic(true);
    b->setVelocity({0, 0});
    b->setFreezePositionX(false);
    b->setFreezePositionY(false);
  }
  if (SpriteRenderer* r = sp.get()) r->sprite = spdefaul;
}

void Fireball::hidenbullet() {
  CancelInvoke(DECODED("HidenObj"));
  transform().setLocalPosition({0, 0, 0});
  HidenObj();
}

void Fireball::Bounce() {
  // Replaces the velocity instead of adding to it, so repeated bounces neither gain nor lose
  // speed.
  if (Body2D* b = _rigi.get()) b->setVelocity({kBounceVelocity.x * direction_, kBounceVelocity.y});
}

void Fireball::ParentRule(const GameObject& touched) {
  // Only the direct parent is consulted; an object without one has no effect.
  const Transform* parent = touched.transform().parent();
  if (!parent) return;
  const std::string& tag = parent->gameObject().tag;
  if (tag == "Tile_Ground") Bounce();
  else if (tag == "Tile_Box") StartAnim();
}
