/*
 * Plays the intro of the practice run, then keeps its clock, score and pause. Start launches the
 * Intro sequence, and both of its ways out go through IntroEnded, which swaps the curtain for the
 * controls and sets the hero running. Step does not wait for the intro; only isStartTime holds it
 * back. Pausing works through the world's time scale, so each way out of the pause form has to put
 * the scale back to 1.
 */
#include "front_end/ControlGameFake.h"

#include <cmath>

#include "core/EncryptManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Label.h"
#include "front_end/MenuControlManager.h"
#include "front_end/OneStartManager.h"

namespace {
// The curtain's panels in layout units (y grows downwards): closed at the seam, open off screen.
constexpr Vector3 kTopClosed{0, -180, 0}, kTopOpen{0, -560, 0};
constexpr Vector3 kBottomClosed{0, 180, 0}, kBottomOpen{0, 560, 0};
// Each panel covers 380 units in this time, from 180 to 560 away from the seam.
constexpr float kCurtainSeconds = 2.0f;

void Show(const Ref<GameObject>& g, bool on) {
  if (GameObject* o = g.get()) o->SetActive(on);
}

void SetText(const Ref<Label>& l, const std::string& text) {
  if (Label* label = l.get()) label->SetText(text);
}
}  // namespace

std::string ControlGameFake::SceneName() { return MenuControlManager::PracticeRunScene(); }

void ControlGameFake::Start() { StartSequence(Intro()); }

Sequence ControlGameFake::Intro() {
  co_await Wait(1.0f);
  co_await Wait(1.0f);
  GameObject* curtain = StartGame.get();
  // Children 0, 1 and 2 are all used below, so a curtain with fewer is not touched. The run still
  // starts, only without the slide.
  if (!curtain || curtain->transform().childCount() < 3) {
    Log::Error(DECODED("ControlGameFake: the intro curtain needs its two panels and cover"));
    IntroEnded();
    co_return;
  }
  Transform& t = curtain->transform();
  // The cover goes off first so that the panels can be seen parting.
  t.GetChild(2)->gameObject().SetActive(false);
  GameObject& top = t.GetChild(0)->gameObject();
  GameObject& bottom = t.GetChild(1)->gameObject();
  top.transform().setLocalPosition(kTopClosed);
  bottom.transform().setLocalPosition(kBottomClosed);
  Ref<ControlGameFake> self(this);
  // Only the top panel reports the end. Both slides take the same time, and a second callback
  // would send StartRun twice. The callback holds a Ref and checks it, because this component may
  // be gone when the slide ends.
  world().tweens().LocalPosition(top, kTopOpen, kCurtainSeconds, {.onFinished = [self] {
                                   if (ControlGameFake* me = self.get()) me->IntroEnded();
                                 }});
  world().tweens().LocalPosition(bottom, kBottomOpen, kCurtainSeconds);
}

void ControlGameFake::IntroEnded() {
  Show(FormControl, true);
  Show(StartGame, false);
  // The runner's own operation, by name: the run needs nothing else of the hero.
  if (GameObject* hero = Player.get()) hero->SendMessage("StartRun");
}

void ControlGameFake::Step(float dt) {
  if (!isStartTime) return;
  timeLeft += dt;
  // Rounds to the nearest whole second; in the default rounding mode a half goes to the even
  // number, so 2.5 shows 2 and 3.5 shows 4.
  SetText(lbtime, std::to_string(static_cast<long>(std::nearbyint(timeLeft))));
  // At most one step is paid per call. With the starting values (timeLeft 1, count 1) the first 2
  // points come once timeLeft passes 3, which is 2 seconds of counting, and the next once it
  // passes 6.
  if (timeLeft > static_cast<float>(count) * kScoreEvery) {
    score += kScoreStep;
    SetText(lbscore, std::to_string(static_cast<long>(score)));
    ++count;
  }
}

void ControlGameFake::ShowFormPause() {
  world().setTimeScale(0);
  Show(formPause, true);
}

void ControlGameFake::HidentFormPause() {
  world().setTimeScale(1);
  Show(formPause, false);
}

void ControlGameFake::Restart() {
  // Undoes the 0 set by ShowFormPause before the scene is left; Quit does the same.
  world().setTimeScale(1);
  const std::string scene = SceneName();
  if (!world().LoadScene(scene)) Log::Error(DECODED("ControlGameFake: no practice-run scene named ") + scene);
}

void ControlGameFake::Quit() {
  world().setTimeScale(1);
  const std::string menu = OneStartManager::MainMenuScene();
  if (!world().LoadScene(menu)) Log::Error(DECODED("ControlGameFake: no main-menu scene to go to"));
}
