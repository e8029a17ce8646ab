/*
 * Takes the hero through a pipe in three steps. Enter freezes him and starts a timed slide, the
 * end of the slide calls ArriveDown or ArriveSide, and these put him at the exit and hand back
 * control through End. The trigger areas supply the input: isSitDown or isOutput for the
 * direction, numInputOutput for the exit. isShitdowning is set for the whole slide and keeps a
 * second ride from starting.
 */
#include "player/HeroPipeRide.h"

#include <string>
#include <utility>

#include "core/AudioControler.h"
#include "core/ControlManager.h"
#include "core/EncryptManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/kit/KitRectCollider.h"
#include "engine/physics/Body2D.h"
#include "player/EventPlayer.h"
#include "player/SmartPlatformController.h"

namespace {
constexpr float kPipeRide = 2.5f;   // seconds of the slide into a pipe
constexpr float kPipeDepth = 0.3f;  // how far it slides
using eState = SmartPlatformController::eState;
}  // namespace

void HeroPipeRide::Enter() {
  if (hero_.isShitdowning) return;  // already riding; the down key is held through the ride
  if (!hero_.isSitDown && !hero_.isOutput) return;
  // Kept for the whole ride, because leaving the marker clears isSitDown while he slides. With
  // both flags set, down wins.
  const bool down = hero_.isSitDown;
  hero_.isShitdowning = true;
  if (AudioControler* ac = AudioControler::Instance()) ac->PlaySoundPlayerToDown();
  // Collider off, body kinematic and at rest: otherwise collisions, gravity or leftover speed
  // would work against the slide.
  if (KitRectCollider* kit = hero_.m_smartRectCollider.get()) kit->setEnabled(false);
  if (Body2D* b = hero_.m_body2D.get()) {
    b->setKinematic(true);
    b->setVelocity({0, 0});
  }
  Transform& t = hero_.transform();
  if (down) {
    Vector3 p = t.position();
    // Centres him on the pipe, as he may stand anywhere within the marker.
    p.x = hero_._postIpXFlagPipe;
    t.setPosition(p);
  }
  if (EventPlayer* ep = hero_.evtPlayer.get()) ep->DisEnableControl();
  hero_.Publish(hero_.m_state, down ? eState::SitDown : eState::Walking);
  const Vector3 from = t.localPosition();
  const Vector3 to = down ? from + Vector3{0, -kPipeDepth, 0} : from + Vector3{kPipeDepth, 0, 0};
  // The hero may be destroyed during the slide; the Ref then comes back empty and nothing is
  // called.
  Ref<SmartPlatformController> self(&hero_);
  TweenOptions options;
  options.onFinished = [self, down] {
    if (SmartPlatformController* s = self.get()) down ? s->pipes_.ArriveDown() : s->pipes_.ArriveSide();
  };
  hero_.world().tweens().LocalPosition(hero_.gameObject(), to, kPipeRide, std::move(options));
  if (down) hero_.SetCameraFollow(false);
}

// Numbers from 5 up mean no move, without a message. A negative number or one past either list is
// logged: with three entries, 2 is the last that works. In both cases he stays where the slide
// ended.
void HeroPipeRide::PlaceAtExit(const std::vector<Vector3>& cameraList, const std::vector<Vector3>& heroList) {
  const int n = hero_.numInputOutput;
  if (n >= 5) return;
  if (n < 0 || static_cast<size_t>(n) >= cameraList.size() || static_cast<size_t>(n) >= heroList.size()) {
    Log::Error(DECODED("Pipe exit missing from the level's lists: ") + std::to_string(n));
    return;
  }
  if (GameObject* cam = hero_._camera.get()) cam->transform().setLocalPosition(cameraList[static_cast<size_t>(n)]);
  hero_.transform().setLocalPosition(heroList[static_cast<size_t>(n)]);
}

// Undoes what Enter froze. It must run after PlaceAtExit, because SnapToTransform brings the body
// to where the transform is at that moment.
void HeroPipeRide::End() {
  if (KitRectCollider* kit = hero_.m_smartRectCollider.get()) kit->setEnabled(true);
  if (Body2D* b = hero_.m_body2D.get()) {
    b->setKinematic(false);
    b->SnapToTransform();
  }
  if (EventPlayer* ep = hero_.evtPlayer.get()) ep->EnableControl();
  hero_.Publish(hero_.m_state, eState::Idle);
}

void HeroPipeRide::ArriveDown() {
  hero_.isShitdowning = false;
  hero_.isSitDown = false;
  EventPlayer* ep = hero_.evtPlayer.get();
  // Enter stopped the camera for a ride down; it follows again unless the EventPlayer has it
  // disabled.
  if (ep && !ep->isDisableCamera) hero_.SetCameraFollow(true);
  ControlManager* cm = ControlManager::Instance();
  if (cm) {
    ++cm->pipesThisLevel;
    cm->CheckListEnemyBasementInput();
    PlaceAtExit(cm->ListpostFlagCamera, cm->ListFlagPointInput);
  }
  End();
  if (ep && ep->isToMapWater) {
    ep->isToMapWater = false;
    // The water map turns following on even where isDisableCamera held it off above.
    hero_.SetCameraFollow(true);
    ep->IsMapWater = true;
    if (GameObject* g = ep->layerWater.get()) g->SetActive(true);
    if (GameObject* g = ep->TopWater.get()) g->SetActive(true);
    hero_.m_isSwimming = true;
    // Comes after End, so the water settings are the last word. ArriveSide sets the gravity back
    // to 1.
    if (Body2D* b = hero_.m_body2D.get()) b->setGravityScale(0.2f);
    hero_.WalkSpeed = hero_.SwimmingWalkSpeed;
    ep->ResetStatePlayerFromPlaneToWater();
    if (cm) cm->SetBgPlantToWater();
  }
}

void HeroPipeRide::ArriveSide() {
  hero_.isShitdowning = false;
  hero_.isOutput = false;
  hero_.SetCameraFollow(true);
  ControlManager* cm = ControlManager::Instance();
  const int n = hero_.numInputOutput;
  if (cm) {
    cm->CheckListEnemyBasementOut();
    PlaceAtExit(cm->ListpostFlagCameraOut, cm->ListFlagPointOutput);
  }
  End();
  // _outputNumChangeBg counts from 1 and n from 0: a value of 2 matches n = 1, the marker
  // FlagPointOutput_02.
  if (cm && hero_._outputNumChangeBg == n + 1) cm->SetBg();
  EventPlayer* ep = hero_.evtPlayer.get();
  // Reverses the switch made in ArriveDown, and only when he was on the water map.
  if (ep && ep->IsMapWater) {
    ep->IsMapWater = false;
    if (GameObject* g = ep->layerWater.get()) g->SetActive(false);
    if (GameObject* g = ep->TopWater.get()) g->SetActive(false);
    hero_.m_isSwimming = false;
    hero_.WalkSpeed = hero_.SpeedWalkDefaul;
    if (Body2D* b = hero_.m_body2D.get()) b->setGravityScale(1);
    ep->ResetStatePlayerFromWater();
  }
}
