#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vec.h"

class Body2D;
class BoxCollider2D;
class Collider2D;

// One rocket of a cannon's pool: it flies straight along its own left direction, hurts the hero from
// the side, and falls away when he lands on it. It is no enemy: no points, no kill count, no sound of
// its own, and fireballs and level areas pass through it. Moved by position on a kinematic body.
class Rocket : public Component {
 public:
  static constexpr float kFallSpeed = 1.0f;     // units a second, straight down in its own axes
  static constexpr float kFallTime = 2.0f;      // then it waits hidden at the muzzle for its turn
  static constexpr float kBounce = 5.0f;        // the level hero's bounce off a stomped rocket
  static constexpr float kRunnerBounce = 2.0f;  // share of the runner's jumping speed

  float Speed = 1;       // units a second
  bool IsDying = false;  // stomped and falling
  bool isRun = false;    // flying (it moves only while set)
  Ref<Body2D> m_body2D;
  Ref<BoxCollider2D> m_boxcolider2D;
  Vector3 tranStart;  // the muzzle, where each flight starts (set by its cannon)

  // Back to the muzzle and off, then on and flying.
  void StarRun();
  // Switched off at the muzzle, upright, its contact area on again.
  void ResetRocket();
  // Stomped or met by a star: upside down, every collider off, sinking until it is reset.
  void Kill();

  void OnKitTriggerStay(const KitTriggerHit& hit) override;
  void OnTriggerStay(Collider2D& other) override;

  BL_OPERATIONS(Rocket, BL_OP(Rocket, ResetRocket))

 protected:
  void Start() override { FindParts(); }
  void Step(float dt) override;

 private:
  void FindParts();
  // The hero's touch, with the contact normal out of the rocket towards him.
  void Contact(GameObject& other, Vector2 normal);
  bool reported_ = false;  // the kit reported a touch this step
};
