#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

class GameObject;

// The invisible question block. Nothing of it shows and nothing stops the hero until a kit collider
// runs into the underside of its trigger area: then its pictures and its solid top come on, it
// counts as a hidden block found and it gives its content. Touches on the top and sides do nothing.
class BoxQuestionHidenCheck : public Component {
 public:
  enum class IsItem { Mushroom = 0, GreenMushroom = 1, Star = 2, Coin = 3 };

  Ref<GameObject> redmushRoom, greenmushRoom, FlowerItem, StarItem;  // off until released
  Ref<GameObject> spritop, spTopPlane;  // the block's picture and its solid top, off until found
  IsItem ChooseItem = IsItem::Coin;

  // This block has no bump sensor.
  void EnableCheckMushroom() {}

  void OnKitTriggerStay(const KitTriggerHit& hit) override;

  BL_OPERATIONS(BoxQuestionHidenCheck, BL_OP(BoxQuestionHidenCheck, EnableCheckMushroom))

 private:
  // How far under the found block its finder is put back, in world units.
  static constexpr float kBackOff = 0.0005f;
  void StandUnder(const KitTriggerHit& hit);
};
