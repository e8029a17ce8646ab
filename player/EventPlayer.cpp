/*
 * Keeps the hero's size, fire power and death state, and turns changes of them into pictures,
 * scale, sounds and physics settings. Awake collects the components and the pools, so it has to
 * run before LoadValuePlayer, which restores the checkpoint, size and fire power from
 * ControlManager. Size and fire changes go through ApplyAnimationSet or RefreshLook, which choose
 * the animation set to show. Both ways of dying share Die and finish in ReloadGamePlay, which
 * opens the game-over form.
 */
#include "player/EventPlayer.h"

#include <cmath>
#include <string>

#include "core/AudioControler.h"
#include "core/ControlManager.h"
#include "core/EncryptManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/kit/KitRectCollider.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/PixelText.h"
#include "engine/ui/Button.h"
#include "player/BulletObj.h"
#include "player/BulletObjLeft.h"
#include "player/SmartPlatformController.h"

namespace {
constexpr float kZoomTime = 0.2f;
constexpr float kGrace = 2.0f;
constexpr float kDeadGravity = 0.5f;
constexpr float kLabelRise = 50;  // local units of the label group (layout space)
constexpr float kLabelTime = 0.5f;

// The throw rotation: slots 3, 4 and 5 are never thrown.
int NextSlot(int slot) { return slot == 2 ? 6 : slot >= 8 ? 0 : slot + 1; }

void SetActiveIf(const Ref<GameObject>& g, bool on) {
  if (GameObject* o = g.get()) o->SetActive(on);
}
}  // namespace

std::string EventPlayer::BoxHidenBumpTag() { return DECODED("CheckBoxHiden"); }

void EventPlayer::Awake() {
  GameObject& me = gameObject();
  smartCtrl = me.GetComponent<SmartPlatformController>();
  _animatorplayer = me.GetComponent<Animator>();
  _smartRec2d = me.GetComponent<KitRectCollider>();
  _rigibody = me.GetComponent<Body2D>();
  if (Animator* a = _animatorplayer.get()) animDefaul = a->controller();

  Children.clear();
  buillet_Right.clear();
  buillet_Left.clear();
  if (GameObject* group = GroupBullet.get()) {
    const int c = group->transform().childCount();
    for (int i = 0; i < c; ++i) {
      GameObject& child = group->transform().GetChild(i)->gameObject();
      Children.emplace_back(&child);
      // The order of the children decides the side: with 18, indices 0 to 8 go right and 9 to 17
      // go left. NextSlot counts up to slot 8, so each side needs nine. A child without the
      // expected component still takes up its slot, as an empty reference.
      if (i < c / 2) buillet_Right.emplace_back(child.GetComponent<BulletObj>());
      else buillet_Left.emplace_back(child.GetComponent<BulletObjLeft>());
    }
  }
  listlbscore.clear();
  if (GameObject* group = grouplbScore.get())
    for (Transform* child : group->transform().children())
      listlbscore.emplace_back(child->gameObject().GetComponent<PixelText>());
  if (GameObject* w = layerWater.get()) w->SetActive(IsMapWater);
}

// ---- Looks ----

void EventPlayer::ApplyAnimationSet(const std::shared_ptr<const AnimatorController>& set) {
  lookSet_ = set;
  RefreshLook();
}

// The requested set stays in lookSet_ and only the shown one is swapped for size. That is why
// ZoomBigPlayer can bring back the full-size pictures with a bare refresh, without knowing which
// set was asked for.
void EventPlayer::RefreshLook() {
  Animator* a = _animatorplayer.get();
  if (!a || !lookSet_) return;
  std::shared_ptr<const AnimatorController> shown = lookSet_;
  if (SmartPlatformController* c = smartCtrl.get(); c && stateIsSmall) {
    // A small hero has no fire look; his pictures are the small ones.
    if ((lookSet_ == c->animdefaul || lookSet_ == c->animsuper) && c->animsmall) shown = c->animsmall;
    if ((lookSet_ == c->animdefaulWater || lookSet_ == c->animSuperWater) && c->animsmallWater)
      shown = c->animsmallWater;
  }
  if (a->controller() != shown) a->SetController(shown);
}

// Returns null without a controller or when the chosen set is unset; RefreshLook then leaves the
// current pictures alone.
std::shared_ptr<const AnimatorController> EventPlayer::LandSet(bool fire) const {
  SmartPlatformController* c = smartCtrl.get();
  if (!c) return nullptr;
  if (IsMapWater) return fire ? c->animSuperWater : c->animdefaulWater;
  return fire ? c->animsuper : c->animdefaul;
}

void EventPlayer::TweenScale(float size) {
  // The sign of the x scale is the hero's facing, which ActionGun also reads, so a resize must
  // carry it over or he would turn round.
  const float sign = transform().localScale().x > 0 ? 1.0f : -1.0f;
  world().tweens().LocalScale(gameObject(), {sign * size, size, size}, kZoomTime);
}

void EventPlayer::ResetStatePlayerFromWater() {
  SmartPlatformController* c = smartCtrl.get();
  if (!c) return;
  ApplyAnimationSet(!stateIsSmall && IsGun ? c->animsuper : c->animdefaul);
}

void EventPlayer::ResetStatePlayerFromPlaneToWater() {
  SmartPlatformController* c = smartCtrl.get();
  if (!c) return;
  ApplyAnimationSet(!stateIsSmall && IsGun ? c->animSuperWater : c->animdefaulWater);
}

// ---- Level start ----

void EventPlayer::LoadValuePlayer() {
  const Vector3 checkpoint = ControlManager::StartPostPlayer;
  // A negative x means there is no checkpoint, and the hero stays where the level placed him.
  if (checkpoint.x >= 0) {
    transform().setLocalPosition(checkpoint);
    if (KitRectCollider* kit = _smartRec2d.get()) kit->Teleport(transform().position());
    else if (Body2D* b = _rigibody.get()) b->SnapToTransform();
  }
  if (IsMapWater)
    if (SmartPlatformController* c = smartCtrl.get(); c && _rigibody)
      _rigibody->setGravityScale(c->SwimmingFallingSpeed);
  ApplyAnimationSet(LandSet(false));
  if (ControlManager::GetIsStateSmall() == 1) {
    stateIsSmall = false;
    ZoomBigPlayer();
  }
  if (ControlManager::GetIsGun() == 1) {
    ApplyAnimationSet(LandSet(true));
    IsGun = true;
  } else {
    ApplyAnimationSet(LandSet(false));
  }
}

// ---- Size ----

void EventPlayer::ZoomBigPlayer() {
  if (AudioControler* ac = AudioControler::Instance()) ac->PlaySoundPlayerZoomBig();
  stateIsSmall = false;
  RefreshLook();
  TweenScale(kBigScale);
}

void EventPlayer::ZoomSmallPlayer() {
  IsResetState = true;
  if (AudioControler* ac = AudioControler::Instance()) ac->PlaySoundPlayerZoomSmall();
  IsGun = false;
  if (GameObject* tmpl = EffDefenseDie.get()) {
    if (GameObject* fx = world().Clone(*tmpl, &transform())) {
      fx->transform().setLocalPosition({0, 0, 0});
      fx->transform().setLocalScale({1, 1, 1});
      fx->SetActive(true);
    }
  }
  TweenScale(kSmallScale);
  // The flag must change before the set is applied, because RefreshLook reads it to pick the small
  // pictures.
  stateIsSmall = true;
  ApplyAnimationSet(LandSet(false));
  ResetStateisSmall();
}

void EventPlayer::ResetStateisSmall() {
  IsResetState = true;
  // Clears IsResetState by operation name after two seconds, so delayResetisState has to stay
  // listed in BL_OPERATIONS.
  Invoke(DECODED("delayResetisState"), kGrace);
}

// ---- Fireballs ----

void EventPlayer::ActionGun() {
  if (!IsGun || stateIsSmall) return;
  if (audioGun)
    if (AudioSource* s = gameObject().GetComponent<AudioSource>()) {
      s->setVolume(ControlManager::GetVolumeSound());
      s->PlayOneShot(audioGun);
    }
  const bool right = transform().localScale().x > 0;
  // A reference, so the advance at the end moves only the counter of the side just thrown.
  int& slot = right ? countgunRight : countgunLeft;
  const size_t pool = right ? buillet_Right.size() : buillet_Left.size();
  // A slot beyond the pool is logged and skipped, but the counter still advances. With six
  // fireballs on a side, slots 0, 1 and 2 fly, then 6, 7 and 8 only log, and the turn comes back
  // to 0.
  if (slot < 0 || static_cast<size_t>(slot) >= pool) {
    Log::Error(DECODED("Fireball pool too small for slot ") + std::to_string(slot));
  } else if (right) {
    if (BulletObj* b = buillet_Right[static_cast<size_t>(slot)].get()) b->StartBuillet(transform());
  } else {
    if (BulletObjLeft* b = buillet_Left[static_cast<size_t>(slot)].get()) b->StartBuillet(transform());
  }
  slot = NextSlot(slot);
}

// ---- Death ----

void EventPlayer::Die(bool withPose) {
  // Both callers test this flag first, so whichever death comes first wins; a hero already falling
  // from ActionDie cannot start a second ending through DropDie.
  isDie = true;
  if (auto* box = gameObject().GetComponent<BoxCollider2D>()) box->setEnabled(false);
  if (ParticleEmitter* dust = partiSysSmoke.get(); dust && dust->isPlaying()) {
    dust->Stop();
    dust->gameObject().SetActive(false);
  }
  if (ControlManager* cm = ControlManager::Instance()) {
    if (Button* b = cm->btnPause.get()) b->SetInteractable(false);
    if (Button* b = cm->btnshop.get()) b->SetInteractable(false);
    if (AudioControler* ac = AudioControler::Instance()) ac->PlaySoundPlayerDie();
    if (GameObject* form = cm->FormControl.get()) form->SetActive(false);
  }
  if (SmartPlatformController* c = smartCtrl.get()) {
    if (withPose) c->Kill();
    c->setEnabled(false);
  }
  if (KitRectCollider* kit = _smartRec2d.get()) kit->setEnabled(false);
  if (Body2D* b = _rigibody.get()) b->setGravityScale(kDeadGravity);
  ControlManager::SetX2(0);
}

void EventPlayer::ActionDie() {
  if (isDie) return;
  Die(true);
  StartSequence(DeathSequence());
  if (ControlManager::Score >= ControlManager::GetHightScore()) ControlManager::SetHightScore(ControlManager::Score);
}

// The hero hangs still for one second, then is released with an upward speed of 2.5 and drops
// under the weak gravity set by Die, which also switched his colliders off. The game-over form
// follows two seconds later, three in all.
Sequence EventPlayer::DeathSequence() {
  if (Body2D* b = _rigibody.get()) {
    b->setKinematic(true);
    b->setVelocity({0, 0});
  }
  co_await Wait(1.0f);
  if (Body2D* b = _rigibody.get()) {
    b->setKinematic(false);
    b->setVelocity({0, 2.5f});
  }
  co_await Wait(2.0f);
  ReloadGamePlay();
}

void EventPlayer::DropDie() {
  if (isDie) return;
  // No death pose and no pause in the air: the body just keeps falling, and the form opens after
  // 1.5 seconds.
  Die(false);
  Invoke(DECODED("ReloadGamePlay"), 1.5f);
}

void EventPlayer::ReloadGamePlay() {
  if (ControlManager* cm = ControlManager::Instance()) cm->ShowGameOver();
}

// ---- Score labels ----

void EventPlayer::Showlbscore(const std::string& text, Vector3 position) {
  if (listlbscore.empty()) return;
  if (countlbscore < 0 || static_cast<size_t>(countlbscore) >= listlbscore.size()) countlbscore = 0;
  PixelText* label = listlbscore[static_cast<size_t>(countlbscore)].get();
  // Labels are reused in turn, limited by both kScoreLabels and the list's length: five labels
  // cycle 0 to 4, while of twelve only the first eight are used. The index moves on even when the
  // current label is gone.
  countlbscore = (countlbscore + 1) % kScoreLabels;
  if (static_cast<size_t>(countlbscore) >= listlbscore.size()) countlbscore = 0;
  if (!label) return;
  GameObject& g = label->gameObject();
  g.transform().setPosition(position);
  // The callback runs when the tween finishes, so it holds a Ref and checks it instead of keeping
  // a raw pointer to a label that may have been destroyed.
  Ref<GameObject> target(&g);
  TweenOptions options;
  options.onFinished = [target] {
    if (GameObject* o = target.get()) o->SetActive(false);
  };
  // The rise is in local units while the caller's position is in world space, so the target can
  // only be worked out after setPosition has updated localPosition.
  world().tweens().LocalPosition(g, g.transform().localPosition() + Vector3{0, kLabelRise, 0}, kLabelTime,
                                 std::move(options));
  label->text = text;
  g.SetActive(true);
}

// ---- Controls, head sensor, dust ----

void EventPlayer::EnableControl() {
  SetActiveIf(_Dpad, true);
  SetActiveIf(_BtnGun, true);
  SetActiveIf(_BtnJump, true);
}

void EventPlayer::DisEnableControl() {
  SetActiveIf(_Dpad, false);
  SetActiveIf(_BtnGun, false);
  SetActiveIf(_BtnJump, false);
}

void EventPlayer::ShowBoxCheckTop() { SetActiveIf(boxCheckTop, true); }
void EventPlayer::HidenBoxCheckTop() { SetActiveIf(boxCheckTop, false); }

void EventPlayer::RunSmoke() {
  ParticleEmitter* dust = partiSysSmoke.get();
  if (!dust) return;
  // The object is activated before Play because StopeffSpeedUp and Die both leave it inactive.
  dust->gameObject().SetActive(true);
  if (!dust->isPlaying()) dust->Play();
}

void EventPlayer::StopeffSpeedUp() {
  ParticleEmitter* dust = partiSysSmoke.get();
  if (!dust) return;
  if (dust->isPlaying()) dust->Stop();
  dust->gameObject().SetActive(false);
}
