#pragma once
#include <vector>

#include "core/MonoSingleton.h"
#include "engine/Ref.h"

class Button;
class GameObject;
class Label;
class ScrollView;

// Level selection: 48 level buttons on three pages, the coin total, a rewarded video that pays 100
// coins, the home button back to the main menu, the shop button and the time-trial switch.
class MenuLeverManager : public MonoSingleton<MenuLeverManager> {
 public:
  static constexpr int kScreen = 2;  // the ad manager's number for this screen
  static constexpr int kMainMenuIndex = 1;
  static constexpr int kShopGift = 30000;

  Ref<Label> lbCoin;
  Ref<GameObject> btWatchGold;
  std::vector<Ref<GameObject>> ItemScrool;  // the pages, in order
  Ref<ScrollView> uiCenterOnChild;
  int countItemscroll = 0;  // the page in view
  Ref<GameObject> ItemSelectLever, Grouplever, FormShop;
  Ref<Button> boxshop, boxHome;
  Ref<Button> btTimeTrial;

  void ToHome();
  void GetIndexPageNext();
  void GetIndexPagePrevious();
  void ShowFormShop();
  void ShowVideoGold();
  void BonusGoldWithReward();
  // Levels chosen from here are played against the clock and the best run's ghost, or not.
  void ToggleTimeTrial();

 protected:
  void Start() override;

 private:
  void CenterOnPage();
  void ShowCoins();
  void ShowTimeTrial();
};
