#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

class BoxCollider2D;

// The fire flower (tag "Flower"): it stands on its block; the hero can take it once its appearing
// animation has called StartRun.
class FlowerItem : public Component {
 public:
  Ref<BoxCollider2D> colider;

  void StartRun();

  BL_OPERATIONS(FlowerItem, BL_OP(FlowerItem, StartRun))

 protected:
  void Awake() override;
};
