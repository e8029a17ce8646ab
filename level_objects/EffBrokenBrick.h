#pragma once
#include "core/BrickBurst.h"
#include "engine/Component.h"
#include "engine/Ref.h"

class Body2D;

// The brick-break effect: four pieces thrown apart from the top of the brick, which gravity then
// pulls down; the effect switches itself off timeRemove seconds later. The level controller keeps
// a pool of them and starts the next at each break.
class EffBrokenBrick : public Component, public BrickBurst {
 public:
  Ref<Body2D> topleft, topright, bottomleft, bottomright;  // the pieces, children of the effect
  float timeRemove = 1.5f;

  // Plays the effect where the object stands now; one still playing starts again.
  void StartBroken() override;
  void hidenEff();


  BL_OPERATIONS(EffBrokenBrick, BL_OP(EffBrokenBrick, StartBroken), BL_OP(EffBrokenBrick, hidenEff))
};
