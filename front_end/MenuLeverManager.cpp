/*
 * Drives the level-selection screen. Start resets the page index and brings the coin total and
 * time-trial button in line with the stored state. The arrows move countItemscroll first and then
 * scroll to the page it names, so the index leads and the view follows. Coins and the time-trial
 * switch live outside this class, and each change here is followed by a redraw from there.
 */
#include "front_end/MenuLeverManager.h"

#include "ads_remote/AdsManager.h"
#include "ads_remote/BaseCode.h"
#include "core/AudioControler.h"
#include "core/ControlManager.h"
#include "core/TimeTrial.h"
#include "engine/GameObject.h"
#include "engine/text/Translate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Picture.h"
#include "engine/ui/UiKit.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"

void MenuLeverManager::Start() {
  ControlManager::SetMuteMusic(false);
  ControlManager::SetMuteSound(false);
  if (AudioControler* sound = AudioControler::Instance()) sound->PlayAudioBG(StateAudio::MusicMenu);
  if (GameObject* g = btWatchGold.get()) g->SetActive(true);
  countItemscroll = 0;
  ShowCoins();
  ShowTimeTrial();
  if (AdsManager* manager = AdsManager::Instance())
    manager->SetRewardReceiver(kScreen, this, [self = Ref<MenuLeverManager>(this)] {
      // The screen may be gone by the time the reward arrives; the Ref then yields nothing and no
      // coins are paid here.
      if (MenuLeverManager* screen = self.get()) screen->BonusGoldWithReward();
    });
}

void MenuLeverManager::ToggleTimeTrial() {
  TimeTrial::Set(!TimeTrial::On());
  ShowTimeTrial();
}

// Caption and button face both come from TimeTrial::On(), so they cannot disagree. Called at the
// start and after each toggle.
void MenuLeverManager::ShowTimeTrial() {
  Button* b = btTimeTrial.get();
  if (!b) return;
  if (Label* l = b->gameObject().GetComponentInChildren<Label>(true))
    l->SetText(TimeTrial::On() ? _("TIME TRIAL: ON") : _("TIME TRIAL: OFF"));
  if (Picture* face = b->gameObject().GetComponent<Picture>())
    face->SetSprite(UiKit::ButtonSprite(TimeTrial::On() ? UiKit::Style::Gold : UiKit::Style::Blue));
}

void MenuLeverManager::ShowCoins() {
  if (Label* l = lbCoin.get()) l->SetText(std::to_string(ControlManager::GetCoin()));
}

void MenuLeverManager::ToHome() {
  if (!world().LoadScene(kMainMenuIndex)) Log::Error(DECODED("MenuLeverManager: no main-menu scene"));
}

void MenuLeverManager::CenterOnPage() {
  // The arrows limit the index to 0 to 2 whatever the list holds, so with fewer pages it can point
  // past the end; the view then stays where it is.
  if (countItemscroll < 0 || countItemscroll >= static_cast<int>(ItemScrool.size())) return;
  GameObject* page = ItemScrool[static_cast<size_t>(countItemscroll)].get();
  ScrollView* view = uiCenterOnChild.get();
  if (page && view) view->CenterOn(page->transform());
}

void MenuLeverManager::GetIndexPageNext() {
  // 2 is the last of three pages. The arrows stop at both ends and do not wrap round.
  if (countItemscroll >= 2) return;
  ++countItemscroll;
  CenterOnPage();
}

void MenuLeverManager::GetIndexPagePrevious() {
  if (countItemscroll <= 0) return;
  --countItemscroll;
  CenterOnPage();
}

// Opens no form: it passes kShopGift to SetCoin and redraws the total.
void MenuLeverManager::ShowFormShop() {
  ControlManager::SetCoin(kShopGift);
  // The total on screen follows, so the player sees what the button did.
  ShowCoins();
}

void MenuLeverManager::ShowVideoGold() {
  BaseCode::LogEvent("RewardOnScreenSelectLevel");
  if (AdsManager* manager = AdsManager::Instance()) manager->ShowVideoAds(kScreen);
  if (GameObject* g = btWatchGold.get()) g->SetActive(false);
}

void MenuLeverManager::BonusGoldWithReward() {
  ControlManager::SetCoin(100);
  ShowCoins();
}
