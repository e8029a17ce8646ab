#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vec.h"

class Body2D;

// A fireball that leaps out of the level's death zone, falls back into it and leaps again for ever;
// touching it hurts the hero.
class SmallFire : public Component {
 public:
  Ref<Body2D> _rigi;           // found when it is made
  Vector3 _JumpFire{0, 3, 0};  // the velocity of each leap

  void StartFly();

  void OnTriggerEnter(Collider2D& other) override;

 protected:
  void Awake() override;
};
