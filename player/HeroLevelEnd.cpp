/*
 * Ends a level in two stages. Flag takes the time, pays the points and starts a sequence that
 * hides the flag and sends the hero walking right by himself. At the castle ShowTally shows the
 * result and stores a new best run, then NextLevel plays the effects, waits and loads the next
 * scene. The time at the flag travels between the stages in the controller's flagSeconds.
 */
#include "player/HeroLevelEnd.h"

#include <string>

#include "ads_remote/BaseCode.h"
#include "core/AssistOptions.h"
#include "core/AudioControler.h"
#include "core/Common.h"
#include "core/ControlManager.h"
#include "core/EncryptManager.h"
#include "core/GhostShelf.h"
#include "core/LevelRecords.h"
#include "core/LevelTally.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "player/EventPlayer.h"
#include "player/HeroTrackRecorder.h"
#include "player/SmartPlatformController.h"
#include "player/TrialClock.h"

namespace {
constexpr float kFlagWalkSpeed = 0.5f;
}  // namespace

void HeroLevelEnd::Flag(GameObject* objFlag, int numcoin) {
  // isFlagDrop lets one flag count per run, so of several flag areas met one after another the
  // first decides the points.
  if (hero_.isFlagDrop || !objFlag) return;
  hero_.isFlagDrop = true;
  // Time used is the limit less what is left: with a limit of 400 and 350 left it is 50.
  hero_.flagSeconds = SmartPlatformController::kLevelTime - hero_.timeLeft;
  if (TrialClock* clock = hero_.world().FindObjectOfType<TrialClock>())
    clock->AtFlag(LevelTally::Centiseconds(hero_.flagSeconds));
  AudioControler* ac = AudioControler::Instance();
  if (ac) {
    ac->StopAudioBG();
    ac->PlaySoundFlagDrop();
  }
  if (EventPlayer* ep = hero_.evtPlayer.get()) ep->Showlbscore(std::to_string(numcoin), hero_.transform().position());
  if (ControlManager* cm = ControlManager::Instance()) cm->UpScore(numcoin);
  hero_.SetCameraFollow(false);
  if (Animator* a = objFlag->GetComponentInParent<Animator>()) a->SetBool("IsDrop", true);
  if (ControlManager* cm = ControlManager::Instance())
    if (GameObject* form = cm->FormControl.get()) form->SetActive(false);
  if (GameObject* g = hero_.JumpObj.get()) g->SetActive(false);
  if (GameObject* g = hero_.GunObj.get()) g->SetActive(false);
  hero_.StartSequence(Lowered(objFlag));
}

// The flag comes as a Ref held by the sequence, because the object may be gone when the wait ends.
Sequence HeroLevelEnd::Lowered(Ref<GameObject> flag) {
  co_await Wait(0.3f);
  if (GameObject* f = flag.get())
    if (Transform* parent = f->transform().parent(); parent && parent->childCount() > 0)
      parent->GetChild(0)->gameObject().SetActive(false);
  if (AudioControler* ac = AudioControler::Instance()) ac->PlaySoundLeverClear();
  hero_.WalkSpeed = kFlagWalkSpeed;
  hero_.isToRight = true;
}

void HeroLevelEnd::ShowTally() {
  ControlManager* cm = ControlManager::Instance();
  LevelTally* tally = hero_.world().FindObjectOfType<LevelTally>(true);
  // Without either of them no record is judged or saved.
  if (!cm || !tally) return;
  const float seconds = SmartPlatformController::kLevelTime - hero_.timeLeft;
  // The clock shows the difference to the best as it stood before this run.
  if (TrialClock* clock = hero_.world().FindObjectOfType<TrialClock>())
    clock->Finish(LevelTally::Centiseconds(seconds));
  const LevelRecords::NewRecords records = tally->Show(cm->NumSCENE, seconds, cm->coinsThisLevel, ControlManager::Score,
                                                       cm->secretsThisLevel, AssistOptions::Any());
  // A new best time: this run is the one to race from now on, its ghost and its time at the flag.
  if (records.time) {
    // flagSeconds is written when a flag is caught; a negative value means there is no flag time
    // to store.
    if (hero_.flagSeconds >= 0) LevelRecords::PutBestFlag(cm->NumSCENE, LevelTally::Centiseconds(hero_.flagSeconds));
    if (HeroTrackRecorder* recorder = hero_.world().FindObjectOfType<HeroTrackRecorder>())
      GhostShelf::Keep(cm->NumSCENE, recorder->track());
  }
}

Sequence HeroLevelEnd::NextLevel() {
  if (GameObject* cam = hero_._camera.get(); cam && hero_.EffComplete) {
    // Places are local to the camera: three effects at height 250, at x 0, 300 and 500.
    for (Vector3 at : {Vector3{0, 250, 0}, Vector3{300, 250, 0}, Vector3{500, 250, 0}}) {
      if (GameObject* fx = hero_.world().Clone(*hero_.EffComplete, &cam->transform())) {
        fx->transform().setLocalPosition(at);
        fx->transform().setLocalScale({1, 1, 1});
        fx->SetActive(true);
      }
    }
  }
  BaseCode::ShowInters();
  co_await Wait(3.0f);
  // Fetched after the wait, not before it, since the manager could go away in those 3 seconds.
  ControlManager* cm = ControlManager::Instance();
  if (!cm) co_return;
  cm->UnLookLeverNext();
  // If the last level were 8, level 7 would load "8" and level 8 the ending scene.
  const int next = cm->NumSCENE + 1;
  // After the last level its ending, which then starts the game over at level 1.
  const std::string scene = next <= Common::kLastLevel ? std::to_string(next) : std::string(Common::kEndingScene);
  // A failed load is only logged: the hero stays in the finished level.
  if (!hero_.world().LoadScene(scene)) Log::Error(DECODED("No level scene to go on to: ") + scene);
}
