#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

class Animator;
class BoxCollider2D;
class GameObject;

// The question block. Its bump area (this object's trigger box, a child of the block object that
// carries the animator and the pictures) gives a coin or releases a power-up at the first bump by
// the hero's head sensor, then turns solid and stays used.
class Boxquestion : public Component {
 public:
  enum class IsItem { Mushroom = 0, GreenMushroom = 1, Star = 2, Coin = 3 };

  Ref<GameObject> redmushRoom, greenmushRoom, FlowerItem, StarItem;  // off until released
  Ref<GameObject> CheckMushroom;                                     // the bump sensor
  bool oneplayanim = true;
  Ref<Animator> animControl;
  Ref<BoxCollider2D> boxcolider;
  int EatScore = 200;
  IsItem ChooseItem = IsItem::Coin;

  // The bump sensor's end, 0.3 s after the bump.
  void EnableCheckMushroom();

  void OnTriggerEnter(Collider2D& other) override;

  BL_OPERATIONS(Boxquestion, BL_OP(Boxquestion, EnableCheckMushroom))

 protected:
  void Awake() override;
};
