#pragma once
#include <vector>

#include "enemies/Enemy.h"

class Weapon;

// The hammer thrower. It paces back and forth, reversing at every action of a six-step cycle: two
// throws, a hop, two throws, a throw and a hop, from a pool of six thrown weapons. It is awake from
// the start; a stomp knocks it off upside down rather than flattening it.
class Hammer : public Enemy {
 public:
  static constexpr int kPool = 6;
  static constexpr float kBounce = 3.0f;
  static constexpr float kFirstAction = 0.1f;

  float _jumpspeed = 3;                 // upward impulse of a hop
  const AudioClip* soundGun = nullptr;  // every action, hops included
  float TimeBetweenweapon = 3;          // between actions; half of it after a hop
  Ref<GameObject> weapon;               // the weapon to clone (carries a Weapon)
  Vector2 weaponOffset;                 // the throwing point in its own axes, subtracted from its position
  Vector3 addVelocityWeapon;            // world velocity of each throw (x and y)
  float m_timer = kFirstAction;         // until the next action
  bool isGun = false;                   // actions allowed; cleared by Kill
  std::vector<Ref<Weapon>> ListWeapon;
  int countweapon = 0;  // step of the cycle, 0 to 5

  Hammer() { WalkSpeed = 0.1f; }

  // One action of the cycle.
  void StartGunWeapon();
  // Adds one weapon to the pool, switched off at the throwing point.
  void CreateWaepon();
  void Kill() override;
  void DieObj() { SwitchOff(); }
  Vector3 ThrowingPoint() const;


  BL_OPERATIONS(Hammer, BL_OP(Hammer, DieObj))

 protected:
  // The pool is made before the first step rather than on creation, so that the fields a level sets
  // (the offset, the template's) reach every weapon.
  void Start() override;
  void Walk(float dt) override;
  void TagEntered(Collider2D& other, const std::string& tag) override { ContractTags(other, tag); }
  void TouchReported(const KitTriggerHit& hit) override { TouchHero(hit); }
  float BounceImpulse() const override { return kBounce; }
  // Knocked off upside down, not flattened.
  void Stomped(HeroTarget& hero) override { PayAndKnockOff(hero); }

 private:
  void Throw(int index);
  void Hop();
};
