#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

class Body2D;
class BoxCollider2D;
class KitRectCollider;

// What both mushrooms share once a block has switched one on: its appearing animation plays with the
// contact area and the kit collider off and the body resting, and calls StartRun at its end; from
// then on the mushroom falls, walks towards its own left side and, once isRun is set, turns back at a
// wall at most once a second.
class MushroomItem : public Component {
 public:
  float WalkSpeed = 0.1f;
  Ref<BoxCollider2D> colider;          // the contact area the hero takes it by
  Ref<KitRectCollider> smartCollider;  // moves it against the level
  Ref<Body2D> body2D;
  bool isRun = false;     // turning at walls is on
  float m_turnTimer = 0;  // seconds until the next turn is allowed

  void StartRun();


  BL_OPERATIONS(MushroomItem, BL_OP(MushroomItem, StartRun))

 protected:
  void Awake() override;
  void Step(float dt) override;
};
