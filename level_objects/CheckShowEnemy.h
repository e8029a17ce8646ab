#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

class BoxCollider2D;
class GameObject;

// Keeps an enemy switched off until the activation area reaches the place it stands: the marker
// moves onto the enemy when created and switches it on at the first touch, once.
class CheckShowEnemy : public Component {
 public:
  Ref<GameObject> Enemy;  // switched off in the scene, or none
  Ref<BoxCollider2D> boxcolider;

  void OnTriggerEnter(Collider2D& other) override;

 protected:
  void Awake() override;
};
