/*
 * Sells power-ups, the coin doubler and the next level for coins. The Buy methods share one path:
 * CanPay() logs the tap and checks the balance, then the item is granted, its button hidden and
 * the price taken through Spend(). When coins are short, a popup is shown that holds, fades and
 * hides itself.
 */
#include "front_end/ClickBuyItem.h"

#include "ads_remote/BaseCode.h"
#include "core/Common.h"
#include "core/ControlManager.h"
#include "engine/AlphaTarget.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/UiTween.h"

namespace {
void Hide(const Ref<GameObject>& object) {
  if (GameObject* g = object.get()) g->SetActive(false);
}
void ShowIf(const Ref<GameObject>& object, bool on) {
  if (GameObject* g = object.get()) g->SetActive(on);
}
}  // namespace

// The level's controller, when the shop stands in a level (never made here).
ControlManager* ClickBuyItem::Level() const { return world().FindObjectOfType<ControlManager>(); }

void ClickBuyItem::Spend(int price) {
  if (ControlManager* level = Level()) level->UpCoin(-price);
  else ControlManager::SetCoin(-price);
}

void ClickBuyItem::Start() { HidePopup(); }

// Call this with the hero's present state to set up the offers. A purchase hides its own button,
// and for the power-ups and the doubler only this method shows it again.
void ClickBuyItem::StateShop(bool stateIsSmall, bool IsGun, bool unDying) {
  ShowIf(btnBuyMushroom, stateIsSmall);
  ShowIf(btnBuyFlower, !IsGun);
  ShowIf(btnBuyStar, !unDying);
  ShowIf(btnBuyX2, ControlManager::GetX2() == 0);
  // There is no level after the last one to sell.
  if (IsLastLevel()) Hide(btnBuyUnlook);
}

bool ClickBuyItem::IsLastLevel() const {
  // False when no level controller is found, as when the shop stands outside a level.
  const ControlManager* level = Level();
  return level && level->NumSCENE >= Common::kLastLevel;
}

bool ClickBuyItem::CanPay(const char* tapEvent, int price) {
  // Logged before the balance is checked, so taps that cannot be paid for count too.
  BaseCode::LogEvent(tapEvent);
  // An exact balance is enough: 300 coins pay for a price of 300.
  if (ControlManager::GetCoin() >= price) return true;
  ShowNotEnough();
  return false;
}

void ClickBuyItem::BuyFlower(int) {
  if (!CanPay("CLickItem_BlueWater", numCoinFlower)) return;
  BaseCode::LogEvent("BuyItemBlueWater");
  Hide(btnBuyFlower);
  HidePopup();
  ControlManager::SetFlower(1);
  Spend(numCoinFlower);
}

void ClickBuyItem::BuyStar() {
  if (!CanPay("CLickItem_Sheild", numCoinStar)) return;
  BaseCode::LogEvent("BuyItemSheild");
  ControlManager::SetStar(1);
  Hide(btnBuyStar);
  HidePopup();
  Spend(numCoinStar);
}

void ClickBuyItem::BuyRedMushroom() {
  if (!CanPay("CLickItem_GreenWater", numCoinRedMushroom)) return;
  BaseCode::LogEvent("BuyItemGreenWater");
  ControlManager::SetRedMushroom(1);
  Hide(btnBuyMushroom);
  HidePopup();
  Spend(numCoinRedMushroom);
}

void ClickBuyItem::BuyX2() {
  if (!CanPay("CLickItem_X2Coin", numCoinx2)) return;
  BaseCode::LogEvent("BuyItemX2Coin");
  ControlManager::SetX2(1);
  Hide(btnBuyX2);
  // The doubler leaves a popup that is showing alone: it fades out by itself.
  Spend(numCoinx2);
}

void ClickBuyItem::BuyUnlook() {
  // Checked ahead of CanPay(), so on the last level a tap neither logs an event nor costs coins.
  if (IsLastLevel()) return;
  if (!CanPay("CLickItem_Unlock", numCoinUnlook)) return;
  BaseCode::LogEvent("BuyItemUnlock");
  Spend(numCoinUnlook);
  Hide(btnBuyUnlook);
  HidePopup();
  if (ControlManager* level = Level()) level->UnLookLeverNext();
}

void ClickBuyItem::ShowNotEnough() {
  GameObject* popup = PopupNotEnough.get();
  if (!popup) return;
  // A fade left from an earlier tap would otherwise go on working against this new showing.
  UiTween::Stop(*popup);
  popup->SetActive(true);
  for (auto& c : popup->components())
    if (auto* faded = dynamic_cast<AlphaTarget*>(c.get())) faded->SetAlpha(1);
  // The fade can outlive the shop, so the callback holds a Ref and checks it. With the default
  // times the popup is hidden after about 1.6 seconds, 1.0 held and 0.6 fading.
  Ref<ClickBuyItem> self(this);
  UiTween::Fade(
      *popup, 0, popupFadeSeconds,
      [self] {
        if (ClickBuyItem* shop = self.get()) shop->finishTweenAlpha();
      },
      Ease::Linear, popupHoldSeconds);
}

void ClickBuyItem::HidePopup() {
  GameObject* popup = PopupNotEnough.get();
  if (!popup) return;
  UiTween::Stop(*popup);
  popup->SetActive(false);
}

void ClickBuyItem::finishTweenAlpha() { Hide(PopupNotEnough); }

// Copies prices and popup times only; the object references are left as they are. A new tuning
// field must be added here as well, and a component of another type changes nothing.
void ClickBuyItem::CopyFrom(const Component& other) {
  if (const auto* o = dynamic_cast<const ClickBuyItem*>(&other)) {
    numCoinFlower = o->numCoinFlower;
    numCoinRedMushroom = o->numCoinRedMushroom;
    numCoinx2 = o->numCoinx2;
    numCoinStar = o->numCoinStar;
    numCoinUnlook = o->numCoinUnlook;
    popupHoldSeconds = o->popupHoldSeconds;
    popupFadeSeconds = o->popupFadeSeconds;
  }
}
