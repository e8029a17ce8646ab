#pragma once
#include "engine/Component.h"
#include "engine/Sequence.h"

// Swings its object left and right by step, and blinks its scale by a sequence.
class DemoMover : public Component {
 public:
  float speed = 1.0f;
  float range = 2.0f;
  int blinks = 0;

 protected:
  void Start() override;
  void Step(float dt) override;

 private:
  Sequence Blink();
  float direction_ = 1;
  float origin_ = 0;
};
