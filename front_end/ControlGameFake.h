#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"

class GameObject;
class Label;

// Runs the practice-run scene: the intro curtain, then the runner hero starts on his own; a clock
// counts up from the scene's start and the score rises by 2 every 3 seconds; pause, restart and
// quit. Nothing of the saved progress is touched here.
class ControlGameFake : public Component {
 public:
  // The runner's top speed: set by the main menu before the run opens, raised at each end area.
  static inline float SpeedPlayer = 0.9f;
  static constexpr float kMenuSpeed = 0.9f;
  static constexpr float kScoreEvery = 3.0f;
  static constexpr float kScoreStep = 2.0f;
  static std::string SceneName();

  Ref<GameObject> StartGame;  // child 0 top panel, child 1 bottom panel, child 2 cover
  Ref<GameObject> FormControl;
  Ref<GameObject> Player;
  Ref<GameObject> formPause;
  Ref<Label> lbtime, lbscore;
  bool isStartTime = true;
  float timeLeft = 1.0f;
  float score = 0;
  int count = 1;

  void ShowFormPause();
  void HidentFormPause();
  void Restart();
  void Quit();

 protected:
  void Start() override;
  void Step(float dt) override;

 private:
  Sequence Intro();
  void IntroEnded();
};
