#pragma once
#include "engine/Component.h"

// A loose piece that stops where it is when it meets the object of its piece name.
class EffItembrick : public Component {
 public:
  void OnTriggerEnter(Collider2D& other) override;
};
