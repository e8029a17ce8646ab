#pragma once
#include <vector>

#include "enemies/Gorvak.h"

class Weapon;

// The boss that, with each breath of fire, also throws the next of six pooled weapons.
class GorvakSuper : public Gorvak {
 public:
  static constexpr int kWeapons = 6;

  Ref<GameObject> weapon;               // the template to clone; it carries a Weapon
  Vector2 weaponOffset;                 // the throwing point, in the boss's own axes, taken from its position
  std::vector<Ref<Weapon>> ListWeapon;  // the pool, made when the boss is
  int countweapon = 0;                  // the next weapon to throw (0 to 5 in turn)
  Vector3 addVelocityWeapon;            // world velocity of each throw (x and y)

  void Gun() override;
  void CreateWaepon();
  void StartGunWeapon();


 protected:
  void Awake() override;

 private:
  Vector3 ThrowingPoint() const;
};
