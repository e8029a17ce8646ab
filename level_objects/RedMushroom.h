#pragma once
#include "level_objects/MushroomItem.h"

// The growth mushroom (tag "RedMushroom"). It travels like the heart mushroom; it starts turning at
// walls once it has touched a wall or block tile ("Tile_Box"), and is switched off by a death zone
// or the clean-up area.
class RedMushroom : public MushroomItem {
 public:
  void OnTriggerEnter(Collider2D& other) override;
};
