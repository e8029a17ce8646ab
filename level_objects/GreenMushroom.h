#pragma once
#include "level_objects/MushroomItem.h"

// The heart mushroom (tag "GreenMushroom"). It walks from the moment it is switched on, starts
// turning at walls once it has touched a "BoxCheck" trigger, and is switched off by a death zone.
class GreenMushroom : public MushroomItem {
 public:
  void OnTriggerEnter(Collider2D& other) override;
};
