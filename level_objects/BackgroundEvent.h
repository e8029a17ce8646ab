#pragma once
#include "engine/Component.h"

// One backdrop panel: when the clean-up area behind the view meets it, it jumps the strip's whole
// length (three panels) ahead, behind the panel in front.
class BackgroundEvent : public Component {
 public:
  static constexpr float kStripLength = 3 * 1280;

  void OnTriggerEnter(Collider2D& other) override;
};
