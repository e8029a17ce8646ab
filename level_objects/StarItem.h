#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

class BoxCollider2D;

// The star (tag "Star"): the hero can take it once its appearing animation has called StartRun.
class StarItem : public Component {
 public:
  Ref<BoxCollider2D> colider;

  void StartRun();

  BL_OPERATIONS(StarItem, BL_OP(StarItem, StartRun))

 protected:
  void Awake() override;
};
