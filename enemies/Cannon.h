#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vec.h"

class AudioClip;
class Collider2D;
class GameObject;
class Rocket;

// A rocket launcher: fires the next rocket of its pool of six every few seconds, each from the
// muzzle, reusing them in turn. The clean-up area switches it off, and its rockets (its children)
// with it.
class Cannon : public Component {
 public:
  static constexpr int kPool = 6;

  float TimeBetweenRockets = 3;
  Ref<GameObject> RocketTemplate;  // carries a Rocket
  Vector2 RocketOffset;            // the muzzle in the cannon's own axes, subtracted from its position
  float m_timer = 0.1f;            // until the next shot
  std::vector<Ref<Rocket>> ListRocket;
  bool isGun = false;
  const AudioClip* soundGun = nullptr;
  int countrocket = 0;  // the next rocket of the pool

  void CreateRocket();
  void StartRocket();
  // The muzzle in world space, from the cannon's position now.
  Vector3 Muzzle() const;

  void OnTriggerEnter(Collider2D& other) override;

 protected:
  // The pool is made at the first step rather than on creation, so that the fields a level sets on
  // the template reach every rocket.
  void Start() override;
  void Frame(float dt) override;
};
