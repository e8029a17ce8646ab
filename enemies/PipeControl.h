#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

class Collider2D;
class FlowerZombie;
class GameObject;

// The guard on a biting plant's pipe, on its own trigger area around the pipe's mouth: while the
// hero stands in it, a plant that is inside the pipe stays hidden; when he leaves, it shows again.
// A plant already out stays out.
class PipeControl : public Component {
 public:
  Ref<GameObject> flowerzoombie;  // the plant's object
  Ref<FlowerZombie> scflower;

  void OnTriggerEnter(Collider2D& other) override { Guard(other); }
  void OnTriggerStay(Collider2D& other) override { Guard(other); }
  void OnTriggerExit(Collider2D& other) override;

 protected:
  void Awake() override;

 private:
  void Guard(Collider2D& other);
};
