/*
 * Runs the main menu from its scene's start to the load that leaves it. Start puts sound, sliders,
 * counters, coin label and ads in order; after that the button handlers do the work. They either
 * load another scene or open one of two forms, and an open form switches off the buttons behind it
 * until it closes. The rewarded video is split in two: ShowVideoGold asks for it, and the coins
 * come later through the callback Start registered under kScreen.
 */
#include "front_end/MenuControlManager.h"

#include "ads_remote/AdsManager.h"
#include "ads_remote/BaseCode.h"
#include "core/AudioControler.h"
#include "core/Common.h"
#include "core/ControlManager.h"
#include "core/GameData.h"
#include "engine/DateTime.h"
#include "engine/SceneRegistry.h"
#include "engine/ads/AdService.h"
#include "engine/audio/AudioSource.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "front_end/ControlGameFake.h"
#include "front_end/OneStartManager.h"
#include "front_end/RecordsScreen.h"
#include "front_end/SettingsOptions.h"

namespace {
// Elapsed seconds divided by this drop the fraction: 86399 seconds make 0 days, 90000 make 1.
constexpr int64_t kSecondsPerDay = 24 * 60 * 60;

void Show(const Ref<GameObject>& object, bool on) {
  if (GameObject* g = object.get()) g->SetActive(on);
}
}  // namespace

std::string MenuControlManager::PracticeRunScene() { return DECODED("PracticeRun"); }

void MenuControlManager::Start() {
  // The menus are never silent: a run that ended inside a mute must not carry it here.
  ControlManager::SetMuteMusic(false);
  ControlManager::SetMuteSound(false);
  if (AudioControler* sound = AudioControler::Instance()) sound->PlayAudioBG(StateAudio::MusicMenu);
  // Set without notifying, so loading a saved volume is not taken for the player moving the
  // slider.
  if (Slider* s = _sliderSound.get()) s->SetValueWithoutNotify(ControlManager::GetSavedVolumeSound());
  if (Slider* s = _sliderMusic.get()) s->SetValueWithoutNotify(ControlManager::GetSavedVolumeMusic());
  // Built again for a new language: the same visit, its settings form still open.
  if (SettingsOptions::TakeReopen()) {
    // TakeReopen also clears its flag, so this branch runs once per language change. Days and the
    // menu event are left out, because this visit was already counted before the rebuild.
    ShowFormSetting();
  } else {
    CountDays();
    BaseCode::LogEvent("MainMenu");
  }
  Show(btWatchGold, true);
  if (Label* l = lbCoin.get()) l->SetText(std::to_string(ControlManager::GetCoin()));

  AdService& ads = AdService::Of(world());
  // Start runs again with each return to the menu, so a service that is already up must not be
  // initialised a second time.
  if (ads.isSupported() && !ads.isInitialized()) {
    // OneStartManager fills IdUAds in its own Start. If that has not run, the id comes straight
    // from BaseCode.
    const std::string id = OneStartManager::IdUAds.empty() ? BaseCode::AdGameId() : OneStartManager::IdUAds;
    ads.Initialize(id, false);
  }
  if (AdsManager* manager = AdsManager::Instance())
    manager->SetRewardReceiver(kScreen, this, [self = Ref<MenuControlManager>(this)] {
      // The reward may arrive after another scene has replaced the menu, so the Ref is checked at
      // that moment instead of trusting a bare pointer.
      if (MenuControlManager* menu = self.get()) menu->BonusGoldWithReward();
    });
}

void MenuControlManager::CountDays() {
  // Only a stamp saved on an earlier visit says how many days have gone by.
  if (!SettingsStore::Current().HasKey(Common::LAST_DAY_GET_DAILY)) {
    GameData::setLastDayDaily();
    return;
  }
  const std::string text = GameData::getLastDayDaily();
  auto stamp = DateTime::Parse(text);
  // An unreadable stamp is replaced by a new one; kept, it would fail again on every visit and no
  // day would ever be counted.
  if (!stamp) {
    Log::Error(DECODED("MenuControlManager: unreadable day stamp '") + text + DECODED("'; counting from today"));
    GameData::setLastDayDaily();
    return;
  }
  const int64_t days = DateTime::Now().SecondsSince(*stamp) / kSecondsPerDay;
  // The stamp stays as it is here, so a part of a day is not lost: it keeps growing until a later
  // visit finds a whole one.
  if (days <= 0) return;  // the same day, or a clock set back
  GameData::addDailyCount(static_cast<int>(days));
  GameData::setLastDayDaily();
  const int count = GameData::getDailyCount();
  // Only the total after adding is tested: 5 plus 2 days sends TimesHoldGame7. The bound of 27
  // keeps 28 and later weeks out.
  if (count <= 27 && count % 7 == 0) BaseCode::LogEvent("TimesHoldGame" + std::to_string(count));
}

void MenuControlManager::CountPlay() {
  if (!Common::IsFirstOpenGame) return;
  // Cleared before counting, so Play and the practice button together raise the counter once.
  Common::IsFirstOpenGame = false;
  const int count = GameData::CountTimesPlayGame() + 1;
  GameData::SetCountTimesPlayGame(count);
  if (count < 100 && count % 25 == 0) BaseCode::LogEvent("CountTimesPlayGame" + std::to_string(count));
}

void MenuControlManager::PlayClick() {
  CountPlay();
  const std::string practice = PracticeRunScene();
  // All three must hold, otherwise Play goes to level selection. The first stays false until the
  // ping is answered, so a quick press during the test also lands there.
  if (OneStartManager::CheckDoneDataconect && ControlManager::GetFakeGame() == 1 && SceneRegistry::HasScene(practice)) {
    // Set before the load, so the speed already stands when the practice scene starts.
    ControlGameFake::SpeedPlayer = ControlGameFake::kMenuSpeed;
    world().LoadScene(practice);
    return;
  }
  if (!world().LoadScene(kLevelSelectionIndex)) Log::Error(DECODED("MenuControlManager: no level-selection scene"));
}

void MenuControlManager::ShowLeaderBoard() {
  if (!world().LoadScene(RecordsScreen::kRecordsScene)) Log::Error("MenuControlManager: no records screen");
}

void MenuControlManager::ShowAchievement() {
  if (!world().LoadScene(RecordsScreen::kAchievementsScene)) Log::Error("MenuControlManager: no achievements screen");
}

void MenuControlManager::PracticeClick() {
  CountPlay();
  ControlGameFake::SpeedPlayer = ControlGameFake::kMenuSpeed;
  if (!world().LoadScene(PracticeRunScene())) Log::Error(DECODED("MenuControlManager: no practice-run scene"));
}

void MenuControlManager::SetBoxesLive(bool live) {
  // The list holds pointers to the Refs, and one that leads to no button is skipped, so a menu
  // lacking some of these buttons still works.
  for (const Ref<Button>* box : {&boxPlay, &boxSetting, &boxQuit, &boxleaderboard, &boxachievement, &boxPractice})
    if (Button* b = box->get()) b->SetInteractable(live);
}

void MenuControlManager::ShowFormSetting() {
  Show(FormSetting, true);
  SetBoxesLive(false);
}

void MenuControlManager::InvisibleFormSetting() {
  Show(FormSetting, false);
  SetBoxesLive(true);
  // Volumes are saved only here, when the form closes.
  if (Slider* s = _sliderMusic.get()) ControlManager::SetVolumeMusic(s->value());
  if (Slider* s = _sliderSound.get()) ControlManager::SetVolumeSound(s->value());
}

// Lets the player hear the slider's value on the playing music; nothing is stored until
// InvisibleFormSetting.
void MenuControlManager::ChangeVmusic() {
  AudioControler* sound = AudioControler::Instance();
  Slider* s = _sliderMusic.get();
  if (sound && s)
    if (AudioSource* music = sound->audioBG.get()) music->setVolume(s->value());
}

void MenuControlManager::ShowFormQuitGame() {
  Show(FormQuit, true);
  SetBoxesLive(false);
}

void MenuControlManager::InvisibleFormQuit() {
  Show(FormQuit, false);
  SetBoxesLive(true);
}

void MenuControlManager::QuitGame() { world().Quit(); }

void MenuControlManager::ShowVideoGold() {
  BaseCode::LogEvent("RewardOnScreenMainMenu");
  if (AdsManager* manager = AdsManager::Instance()) manager->ShowVideoAds(kScreen);
  // Hidden whether or not an ad manager took the request; the button returns when Start runs
  // again.
  Show(btWatchGold, false);
}

void MenuControlManager::BonusGoldWithReward() {
  ControlManager::SetCoin(100);
  if (Label* l = lbCoin.get()) l->SetText(std::to_string(ControlManager::GetCoin()));
}
