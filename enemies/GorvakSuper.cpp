#include "enemies/GorvakSuper.h"

#include "enemies/Weapon.h"
#include "engine/GameObject.h"
#include "engine/World.h"

void GorvakSuper::Awake() {
  Gorvak::Awake();
  for (int i = 0; i < kWeapons; ++i) CreateWaepon();
}

Vector3 GorvakSuper::ThrowingPoint() const {
  return transform().position() - transform().TransformVector({weaponOffset.x, weaponOffset.y, 0});
}

void GorvakSuper::CreateWaepon() {
  GameObject* tmpl = weapon.get();
  if (!tmpl) return;
  Transform& me = transform();
  GameObject* g = world().Clone(*tmpl, me.parent());
  if (!g) return;
  g->transform().setLocalScale({1, 1, 1});
  g->transform().setPosition(ThrowingPoint());
  g->transform().setRotation(me.rotation());
  ListWeapon.push_back(g->GetComponent<Weapon>());
  g->SetActive(false);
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
  countweapon = (countweapon + 1) % kWeapons;
}
