#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

class ControlManager;
class GameObject;

// The level's coin shop form: offers what the hero can use now and sells it for saved coins. Power-ups
// go into stock and reach the hero when play goes on; the doubler and the unlock take effect at once.
class ClickBuyItem : public Component {
 public:
  int numCoinFlower = 300;
  int numCoinRedMushroom = 200;
  int numCoinx2 = 500;
  int numCoinStar = 200;
  int numCoinUnlook = 1000;
  Ref<GameObject> btnBuyFlower, btnBuyMushroom, btnBuyStar, btnBuyX2, btnBuyUnlook;
  Ref<GameObject> PopupNotEnough;
  // The popup stays a moment, then fades out (real clock: the shop is open while the game clock stands).
  float popupHoldSeconds = 1.0f;
  float popupFadeSeconds = 0.6f;

  void StateShop(bool stateIsSmall, bool IsGun, bool unDying);
  void BuyFlower(int coin);
  void BuyRedMushroom();
  void BuyStar();
  void BuyX2();
  void BuyUnlook();
  void finishTweenAlpha();

  void CopyFrom(const Component& other) override;

  BL_OPERATIONS(ClickBuyItem, BL_OP(ClickBuyItem, finishTweenAlpha))

 protected:
  void Start() override;

 private:
  // The steps every purchase shares: the tap event, then false (with the popup) when coins are short.
  bool CanPay(const char* tapEvent, int price);
  void ShowNotEnough();
  void HidePopup();
  void Spend(int price);
  ControlManager* Level() const;
  bool IsLastLevel() const;
};
