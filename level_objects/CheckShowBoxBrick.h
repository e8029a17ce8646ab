#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

class Animator;
class BoxCollider2D;
class GameObject;

// A block whose pictures and solid top stay off until the activation area reaches it.
class CheckShowBoxBrick : public Component {
 public:
  Ref<GameObject> sptop, bottom, sptopplane;
  Ref<BoxCollider2D> boxcoll2d;  // own trigger, off once shown
  Ref<Animator> _animator;       // own animator, switched off when created

  void OnTriggerEnter(Collider2D& other) override;

 protected:
  void Awake() override;
};
