#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

class Animator;
class BoxCollider2D;
class GameObject;
class SpriteRenderer;
struct Sprite;

// A brick that holds coins, paid one per bump up to GetNumerCoin, or one power-up. It is bumped by
// the hero's hidden-block bump sensor; once empty it shows its used look and turns solid.
class BoxHidenCheck : public Component {
 public:
  enum class IsItem { Coin = 0, Mushroom = 1, Greenmushroom = 2, Star = 3 };

  Ref<SpriteRenderer> Topsprite;
  const Sprite* spritechange = nullptr;  // the used look
  int GetNumerCoin = 0;
  int countkick = 0;
  bool oneplayanim = true;
  Ref<Animator> animControl;
  Ref<BoxCollider2D> boxcolider;
  Ref<GameObject> CheckMushroom;
  Ref<GameObject> Redmushroom, Greenmushroom, Star, Flower;  // off until released
  int EatScore = 200;
  IsItem IschooseItem = IsItem::Coin;

  void EnableCheckMushroom();

  void OnTriggerEnter(Collider2D& other) override;

  BL_OPERATIONS(BoxHidenCheck, BL_OP(BoxHidenCheck, EnableCheckMushroom))

 protected:
  void Awake() override;

 private:
  void ShowEmpty();
};
