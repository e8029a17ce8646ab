/*
 * Paces the thrower with an impulse each step and lets one timer drive the rest: when it runs out,
 * the walk reverses and StartGunWeapon plays the next step of the cycle. That step number is also
 * the index into the pool that Start fills, so each weapon belongs to one step.
 */
#include "enemies/Hammer.h"

#include "core/EncryptManager.h"
#include "enemies/Weapon.h"
#include "engine/anim/Animator.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/Body2D.h"

void Hammer::Start() {
  m_timer = kFirstAction;
  for (int i = 0; i < kPool; ++i) CreateWaepon();
  isGun = true;
}

Vector3 Hammer::ThrowingPoint() const { return Weapon::ThrowingPoint(transform(), weaponOffset); }

void Hammer::CreateWaepon() {
  const GameObject* original = weapon.get();
  if (GameObject* g = original ? Weapon::AddToPool(*original, transform(), weaponOffset) : nullptr)
    if (Weapon* w = g->GetComponent<Weapon>()) ListWeapon.emplace_back(w);
}

// Paces from its creation on, dormant or not; it never turns and its picture is never mirrored.
void Hammer::Walk(float dt) {
  m_timer -= dt;
  if (m_timer <= 0 && isGun) {
    // Set before StartGunWeapon, because a hop step overwrites it with half the time.
    m_timer = TimeBetweenweapon;
    WalkSpeed = -WalkSpeed;
    StartGunWeapon();
    PlayClip(gameObject(), soundGun);
    if (Animator* a = _animator.get()) a->SetTrigger(DECODED("Throw"));
  }
  if (Body2D* body = _body2D.get()) body->AddForce(transform().right() * WalkSpeed, ForceMode2D::Impulse);
}

void Hammer::StartGunWeapon() {
  if (countweapon >= 0 && countweapon < static_cast<int>(ListWeapon.size()))
    if (Weapon* w = ListWeapon[static_cast<size_t>(countweapon)].get()) w->ResetDefaul();
  // With the default 3 seconds the steps fall at about 0.1, 3.1, 6.1 (hop), 7.6, 10.6 and 13.6
  // (throw and hop), and the cycle restarts at 15.1.
  switch (countweapon) {
    case 2:
      Hop();  // weapon 2 stays in the pool
      m_timer = TimeBetweenweapon * 0.5f;
      break;
    case 5:
      Throw(5);
      Hop();
      m_timer = TimeBetweenweapon * 0.5f;
      break;
    default: Throw(countweapon); break;
  }
  countweapon = (countweapon + 1) % kPool;
}

void Hammer::Throw(int index) {
  if (index < 0 || index >= static_cast<int>(ListWeapon.size())) return;
  if (Weapon* w = ListWeapon[static_cast<size_t>(index)].get()) w->StartRun(addVelocityWeapon, ThrowingPoint());
}

void Hammer::Hop() {
  if (Body2D* body = _body2D.get()) body->AddForce({0, _jumpspeed}, ForceMode2D::Impulse);
}

void Hammer::Kill() {
  if (isKill) return;
  // Walk tests this flag, so both the throws and the reversals end here.
  isGun = false;
  Die(true);
}
