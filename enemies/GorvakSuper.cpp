/*
 * Clones the weapon template into a pool at creation and throws one clone with each breath of
 * fire, on top of the fire itself. The throws go round the pool in order. With no template the
 * pool stays empty and a breath throws nothing.
 */
#include "enemies/GorvakSuper.h"

#include "enemies/Weapon.h"
#include "engine/GameObject.h"
#include "engine/World.h"

void GorvakSuper::Awake() {
  Gorvak::Awake();
  for (int i = 0; i < kWeapons; ++i) CreateWaepon();
}

Vector3 GorvakSuper::ThrowingPoint() const { return Weapon::ThrowingPoint(transform(), weaponOffset); }

void GorvakSuper::CreateWaepon() {
  const GameObject* original = weapon.get();
  if (GameObject* g = original ? Weapon::AddToPool(*original, transform(), weaponOffset) : nullptr)
    ListWeapon.push_back(g->GetComponent<Weapon>());
}

void GorvakSuper::Gun() {
  Gorvak::Gun();
  StartGunWeapon();
}

void GorvakSuper::StartGunWeapon() {
  if (countweapon < 0 || static_cast<size_t>(countweapon) >= ListWeapon.size()) return;
  if (Weapon* w = ListWeapon[static_cast<size_t>(countweapon)].get()) {
    w->ResetDefaul();  // recalled if still flying
    w->StartRun(addVelocityWeapon, ThrowingPoint());
  }
  // Moves on even when this slot's weapon is gone, so one lost weapon costs its own turn and no
  // more.
  countweapon = (countweapon + 1) % kWeapons;
}
