#pragma once
#include "enemies/Enemy.h"

// The cloud rider. It floats, joins the view when it first reaches a riding area (tag "RunNimbo",
// an area that travels with the view), drifts to and fro inside it, turning back at its edges, and
// drops a spiny every couple of seconds until it meets a stop area ("DestroyNimbo").
class Nimbo : public Enemy {
 public:
  static constexpr float kBounce = 5.0f;

  bool isRotation = false;                  // inside a riding area; leaving it turns the rider back
  bool isGun = true;                        // a spiny drop may be scheduled
  bool checkparent = true;                  // not yet riding with the view
  float timeGun = 2;                        // delay of each drop
  Ref<GameObject> spinyObj;                 // the spiny to clone
  Transform* tranParent = nullptr;          // where dropped spinies go: its parent at creation (the level outlives it)
  Transform* _tranCamera = nullptr;         // the view it joins
  const AudioClip* soundDie = nullptr;      // a star kill
  const AudioClip* soundunenemy = nullptr;  // each drop

  Nimbo() { WalkSpeed = 0.1f; }

  // One drop: a fresh spiny under tranParent, at the rider.
  void GunSpiny();
  void Kill() override;
  // Switches the flattened rider off; its flattened animation calls it when it ends.
  void DieObj() { SwitchOff(); }

  // The dropped spinies' object name, kept scrambled.
  static std::string DropName();

  void OnTriggerStay(Collider2D& other) override;
  void OnTriggerExit(Collider2D& other) override;

  BL_OPERATIONS(Nimbo, BL_OP(Nimbo, GunSpiny), BL_OP(Nimbo, DieObj))

 protected:
  void Awake() override;
  void Walk(float) override;
  void TagEntered(Collider2D& other, const std::string& tag) override;
  // Every touch report is handled: a hero who stays against it is hurt again after his grace.
  void TouchReported(const KitTriggerHit& hit) override;
  void Shot(GameObject& fireball) override;
  float BounceImpulse() const override { return kBounce; }
  void StarSound() override { PlayClip(gameObject(), soundDie); }
  void Stomped(HeroTarget& hero) override;

 private:
  void StopDropping();
};
