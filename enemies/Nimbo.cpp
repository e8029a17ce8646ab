/*
 * Keeps a cloud rider drifting and dropping clones of its spiny while it is inside a riding area.
 * The drops form a loop: a stay report schedules GunSpiny, and GunSpiny opens the way for the next
 * report to schedule another. StopDropping breaks that loop, both at a stop area and when the
 * rider is shot, stomped or killed.
 */
#include "enemies/Nimbo.h"

#include "core/EncryptManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Collider2D.h"

std::string Nimbo::DropName() { return DECODED("SpinyDrop"); }

void Nimbo::Awake() {
  Enemy::Awake();
  // Read now because the rider's own parent changes when it joins the view. A parent set
  // beforehand is kept.
  if (!tranParent) tranParent = transform().parent();
}

void Nimbo::Walk(float) {
  if (IsDying) return;
  PushOn();  // no turning at walls: it turns only at the riding area's edges
}

void Nimbo::TagEntered(Collider2D& other, const std::string& tag) {
  if (tag == "RunNimbo") {
    if (checkparent) {
      checkparent = false;
      if (Transform* view = _tranCamera) transform().SetParent(view, true);
    }
  } else if (tag == "DestroyNimbo") {
    StopDropping();
  } else if (tag != "CheckMushroom") {
    ContractTags(other, tag);
  }
}

void Nimbo::OnTriggerStay(Collider2D& other) {
  if (!other.gameObject().CompareTag("RunNimbo")) return;
  isRotation = true;
  if (!isGun) return;
  // Stay reports keep coming, so the flag is cleared to leave just one drop pending at a time.
  isGun = false;
  Invoke(DECODED("GunSpiny"), timeGun);
}

void Nimbo::OnTriggerExit(Collider2D& other) {
  Enemy::OnTriggerExit(other);
  // Needs a stay report since the last exit, so a repeated exit does not turn the rider twice.
  if (!other.gameObject().CompareTag("RunNimbo") || !isRotation) return;
  isRotation = false;
  TurnBack();
}

void Nimbo::GunSpiny() {
  PlayClip(gameObject(), soundunenemy);
  // Set ahead of the early returns, so a drop that fails does not end the loop.
  isGun = true;
  const GameObject* original = spinyObj.get();
  if (!original) return;
  const Vector3 at = transform().position();
  GameObject* g = world().Clone(*original, tranParent);
  if (!g) return;
  g->name = DropName();
  g->transform().setLocalScale({1, 1, 1});
  g->transform().setPosition(at);
  g->SetActive(true);  // the template itself is kept switched off
}

void Nimbo::StopDropping() {
  // Both steps are needed: a pending GunSpiny would set isGun again, and a set isGun would let the
  // next stay report schedule a new drop.
  CancelInvoke(DECODED("GunSpiny"));
  isGun = false;
}

void Nimbo::TouchReported(const KitTriggerHit& hit) {
  isCheckColider = false;
  TouchHero(hit);
}

void Nimbo::Shot(GameObject& fireball) {
  StopDropping();
  Enemy::Shot(fireball);
}

void Nimbo::Stomped(HeroTarget& hero) {
  PayAndFlatten(hero);
  StopDropping();
}

void Nimbo::Kill() {
  if (isKill) return;
  StopDropping();
  if (Body2D* body = _body2D.get()) body->setGravityScale(1);
  Die(true);
}
