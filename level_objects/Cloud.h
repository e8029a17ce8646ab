#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

class Body2D;

// A background cloud: it drifts slowly left for ever and, each time the clean-up area behind the
// view meets it, jumps 1720 layout units ahead at a new height of 0 to 200 in its parent's space.
class Cloud : public Component {
 public:
  static constexpr float kDrift = -0.05f;  // world units per second
  static constexpr float kJumpAhead = 1720;
  static constexpr float kHighest = 200;

  Ref<Body2D> rigi2d;

  void OnTriggerEnter(Collider2D& other) override;

 protected:
  void Awake() override;
};
