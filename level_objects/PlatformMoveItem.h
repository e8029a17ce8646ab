#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

class Body2D;

// An endless lift: it starts 450 layout units below (or above) its parent's origin and moves at a
// constant vertical speed; a marker tagged "ResetMovePlatform" at the end of its run puts it back at
// that start, so it cycles without end. Its body is kinematic: no gravity, not pushed by riders.
class PlatformMoveItem : public Component {
 public:
  enum class StatePlatform { Up = 0, Down = 1 };
  static constexpr float kStartOffset = 450;  // in the parent's space

  float speed = 1.5f;  // world units per second
  float timedelaymove = 0;
  Ref<Body2D> rigi2d;
  StatePlatform estate = StatePlatform::Up;

  void Runstate();
  void OnTriggerEnter(Collider2D& other) override;

  BL_OPERATIONS(PlatformMoveItem, BL_OP(PlatformMoveItem, Runstate))

 protected:
  void Awake() override;
};
