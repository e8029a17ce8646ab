#pragma once
#include "engine/Component.h"

// Removes a copied effect (shrink flash, star sparkle, level-complete burst) once it has played; with
// calm effects chosen it is never seen.
class EffectLife : public Component {
 public:
  float seconds = 1;


 protected:
  void Start() override;
};
