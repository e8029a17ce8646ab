#pragma once
#include <string>

#include "core/MonoSingleton.h"
#include "engine/Ref.h"

class Button;
class GameObject;
class Label;
class Slider;

// The main menu: the coin total, menu music, Play, the settings form with both volume sliders, the
// quit confirmation and a rewarded video that pays 100 coins. It also keeps the play and daily
// counters for analytics and starts the ad service.
class MenuControlManager : public MonoSingleton<MenuControlManager> {
 public:
  static constexpr int kScreen = 1;  // the ad manager's number for this screen
  static constexpr int kLevelSelectionIndex = 2;

  Ref<GameObject> FormSetting, FormQuit;
  Ref<Button> boxPlay, boxSetting, boxQuit, boxleaderboard, boxachievement, boxPractice;
  Ref<Slider> _sliderSound, _sliderMusic;
  Ref<Label> lbCoin;
  Ref<GameObject> btWatchGold;

  static std::string PracticeRunScene();

  void PlayClick();
  // The menu's own entry to the practice run, open whatever the saved flag says.
  void PracticeClick();
  void ShowFormSetting();
  void InvisibleFormSetting();
  void ChangeVmusic();
  void ShowFormQuitGame();
  void InvisibleFormQuit();
  void QuitGame();
  void ShowVideoGold();
  void ShowLeaderBoard() {}
  void ShowAchievement() {}
  void BonusGoldWithReward();

  // The daily counter: the first visit stamps the day; a later visit a whole day on or more adds the
  // days and sends "TimesHoldGame" at 7, 14 and 21.
  static void CountDays();
  // The first Play of a run raises the plays counter; 25, 50 and 75 send "CountTimesPlayGame".
  static void CountPlay();

 protected:
  void Start() override;

 private:
  void SetBoxesLive(bool live);
};
