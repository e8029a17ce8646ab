#pragma once
#include "engine/Component.h"

// On the castle's door marker ("CastleNext"): tells the run's summary that the hero walked in.
class CastleMarker : public Component {
 public:
  void OnTriggerEnter(Collider2D& other) override;
};
