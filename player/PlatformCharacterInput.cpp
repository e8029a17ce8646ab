#include "player/PlatformCharacterInput.h"

#include <cmath>
#include <string_view>

#include "ads_remote/BaseCode.h"
#include "core/AudioControler.h"
#include "core/ControlManager.h"
#include "core/EncryptManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/kit/CameraFollow.h"
#include "engine/kit/KitRectCollider.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/Label.h"
#include "front_end/ControlGameFake.h"
#include "player/PlatformCharacterAnimator.h"

namespace {
using A = eControllerActions;

// The level controller of the scene when it has one; the run never makes one.
ControlManager* Level() {
  World* w = World::Current();
  return w ? w->FindObjectOfType<ControlManager>(true) : nullptr;
}

AudioControler* Sound() { return AudioControler::Instance(); }

// Pipe markers: the plain tag and its numbered variants, _01 and the plain one sharing pipe 0.
int PipeNumber(std::string_view tag, std::string_view base) {
  // The result is 0 to 3, or -1 for no match: with the base FlagPointInput, the tag
  // FlagPointInput_03 gives 2 and FlagPointInput_05 gives -1. The length is tested first, so the
  // later indexes stay inside the tag.
  if (tag == base) return 0;
  if (tag.size() != base.size() + 3 || tag.substr(0, base.size()) != base || tag[base.size()] != '_' ||
      tag[base.size() + 1] != '0')
    return -1;
  const char d = tag[base.size() + 2];
  return d >= '1' && d <= '4' ? d - '1' : -1;
}

bool IsFlagMarker(std::string_view tag) {
  return tag.size() == 6 && tag.substr(0, 5) == "Flag0" && tag[5] >= '1' && tag[5] <= '5';
}
}  // namespace

void PlatformCharacterInput::Awake() {
  _smartColloder = gameObject().GetComponent<KitRectCollider>();
  _animatorplayer = gameObject().GetComponent<Animator>();
  // Kept before any pickup swaps the controller, because ZoomSmallPlayer goes back to this one.
  if (Animator* a = _animatorplayer.get()) animDefaul = a->controller();
  _rigibody = gameObject().GetComponent<Body2D>();
  if (Body2D* b = _rigibody.get()) b->setKinematic(true);
  charAnimator = gameObject().GetComponent<PlatformCharacterAnimator>();
  m_platformCtrl = gameObject().GetComponent<PlatformCharacterController>();
  // CastleNext raises SpeedPlayer before it loads the scene, so the hero of the next scene starts
  // with the higher speed here.
  if (PlatformCharacterController* c = m_platformCtrl.get()) c->CountUpspeed(ControlGameFake::SpeedPlayer);
}

// The run's checkpoint is its own: a level started after the run must not begin there.
void PlatformCharacterInput::OnDestroy() { ControlManager::StartPostPlayer = ControlManager::kNoCheckpoint; }

void PlatformCharacterInput::SetFlag(eControllerActions action, bool on) {
  if (PlatformCharacterController* c = m_platformCtrl.get()) c->SetActionState(action, on);
}

void PlatformCharacterInput::Step(float dt) {
  if (isStartTime) {
    // The clock runs even without an input service. The label rounds, so 9.6 shows as 10, and
    // isStartTime goes off before ActionDie so that the death is asked for once.
    timeLeft -= dt;
    if (ControlManager* level = Level())
      if (Label* l = level->lbTime.get()) l->SetText(std::to_string(static_cast<int>(std::nearbyint(timeLeft))));
    if (timeLeft < 0) {
      isStartTime = false;
      ActionDie();
    }
  }
  const Input* in = world().FindService<Input>();
  if (!in) return;
  // The mode stays until the other device is used: left or right picks the keyboard, joystick
  // button 0 the gamepad. In either polled mode the flags are rewritten at each step, which
  // replaces what the handlers set.
  if (in->GetKey("left") || in->GetKey("right")) InputMode = eInputMode::Keyboard;
  else if (in->GetJoystickButton(0)) InputMode = eInputMode::Gamepad;
  if (InputMode == eInputMode::Keyboard) PollKeyboard(*in);
  else if (InputMode == eInputMode::Gamepad) PollGamepad(*in);
}

void PlatformCharacterInput::PollKeyboard(const Input& in) {
  PlatformCharacterController* c = m_platformCtrl.get();
  if (!c) return;
  c->HorizontalSpeedScale(1);
  c->VerticalSpeedScale(1);
  const bool down = in.GetKey("down");
  const bool jump = in.GetButton("Jump");
  c->SetActionState(A::Left, in.GetKey("left"));
  c->SetActionState(A::Right, in.GetKey("right"));
  c->SetActionState(A::Up, in.GetKey("up"));
  c->SetActionState(A::Down, down);
  // Jump with Down asks for a drop through a one-way floor, so the plain jump must stay off at the
  // same time.
  c->SetActionState(A::PlatformDropDown, jump && down);
  c->SetActionState(A::Jump, jump && !down);
  // Down on a pipe's marker enters it, as the level hero does at a keyboard.
  if (down && (isSitDown || isOutput)) ToDown();
}

void PlatformCharacterInput::PollGamepad(const Input& in) {
  PlatformCharacterController* c = m_platformCtrl.get();
  if (!c) return;
  c->HorizontalSpeedScale(1);
  c->VerticalSpeedScale(1);
  const float ax = in.GetAxis("Horizontal"), ay = in.GetAxis("Vertical");
  // Squaring with the sign kept turns 0.5 into 0.25 and -0.5 into -0.25. The threshold is compared
  // with the squared value, so a threshold of 0.25 needs the stick half way over.
  const float h = ax * std::fabs(ax), v = ay * std::fabs(ay);  // fine control near the middle
  const float th = AxisMovingThreshold;
  if (std::fabs(h) >= th) c->HorizontalSpeedScale(UseAxisAsSpeedFactor ? std::fabs(h) : 1);
  if (std::fabs(v) >= th) c->VerticalSpeedScale(UseAxisAsSpeedFactor ? std::fabs(v) : 1);
  c->SetActionState(A::Left, h <= -th);
  c->SetActionState(A::Right, h >= th);
  c->SetActionState(A::Down, v <= -th);
  c->SetActionState(A::Up, v >= th);
  const bool pressed = in.GetButton("Fire1") || in.GetButton("Jump");
  c->SetActionState(A::PlatformDropDown, pressed && v <= -th);
  c->SetActionState(A::Jump, pressed && v > -th);
}

// ---- Control handlers ----

void PlatformCharacterInput::ToLefftEnter() {
  // Both directions are cleared first, so the two are not set together. If isToLeft is already
  // false, as next to WallLeft, the method returns with no left flag set; the right side has been
  // re-armed either way.
  SetFlag(A::Right, false);
  SetFlag(A::Left, false);
  isToRight = true;
  if (!isToLeft) return;
  isToLeft = false;
  SetFlag(A::Left, true);
  isClickControl = eStateClick::LeftPress;
  ispressUpspeeds = true;
}

void PlatformCharacterInput::ToRightEnter() {
  SetFlag(A::Right, false);
  SetFlag(A::Left, false);
  isToLeft = true;
  if (!isToRight) return;
  isToRight = false;
  SetFlag(A::Right, true);
  isClickControl = eStateClick::RightPress;
  ispressUpspeeds = true;
}

void PlatformCharacterInput::ToExit() {
  if (PlatformCharacterAnimator* a = charAnimator.get()) a->ChangeStateIdle();
  SetFlag(A::Right, false);
  SetFlag(A::Left, false);
  SetFlag(A::Down, false);
  isClickControl = eStateClick::Idle;
  isToLeft = isToRight = true;
}

void PlatformCharacterInput::JumpEnter() {
  isToLeft = isToRight = true;
  SetFlag(A::Jump, true);
}

void PlatformCharacterInput::JumpExit() { SetFlag(A::Jump, false); }
void PlatformCharacterInput::StartRun() { SetFlag(A::Right, true); }
void PlatformCharacterInput::StartJump() { SetFlag(A::Jump, true); }

void PlatformCharacterInput::CheckMovePlayerRight() {
  if (isToRight) SetFlag(A::Right, true);
}

void PlatformCharacterInput::CheckMovePlayerLeft() {
  if (isToLeft) SetFlag(A::Left, true);
}

void PlatformCharacterInput::SpeedUp() {
  // One boost for each press: a direction must be held, and ispressUpspeeds is set again by the
  // next accepted ToLefftEnter or ToRightEnter.
  if (!ispressUpspeeds) return;
  if (isClickControl != eStateClick::LeftPress && isClickControl != eStateClick::RightPress) return;
  ispressUpspeeds = false;
  ischecks = true;
  if (PlatformCharacterController* c = m_platformCtrl.get()) c->CountUpspeed(speedup);
}

void PlatformCharacterInput::ResetSpeed() {
  CancelInvoke(DECODED("isCheckPress"));
  ischecks = false;
  if (PlatformCharacterAnimator* a = charAnimator.get()) a->recheckState = true;
  // The raised speed lasts for kSpeedResetDelay more. The call is named by text, so renaming
  // ResetSpeedPlayer means changing this string too.
  Invoke(DECODED("ResetSpeedPlayer"), kSpeedResetDelay);
}

void PlatformCharacterInput::ResetSpeedPlayer() {
  if (PlatformCharacterController* c = m_platformCtrl.get()) c->ResetSpeed(speeddefault);
}

// ---- Trigger areas ----

void PlatformCharacterInput::Hide(Collider2D& item) { item.gameObject().SetActive(false); }

void PlatformCharacterInput::EatSound() {
  if (AudioControler* s = Sound()) s->PlaySoundPlayerEatmushroom();
}

void PlatformCharacterInput::OnTriggerStay(Collider2D& other) {
  // Told by object name, not tag. isToLeft stays false after the hero leaves, until something such
  // as ToRightEnter, ToExit, JumpEnter, a ResetRemove area or the end of a pipe ride sets it
  // again.
  if (other.gameObject().name != "WallLeft") return;
  isToLeft = false;
  SetFlag(A::Left, false);
}

void PlatformCharacterInput::OnTriggerEnter(Collider2D& other) {
  GameObject& o = other.gameObject();
  const std::string& tag = o.tag;
  ControlManager* level = Level();
  auto score = [level](int points) {
    if (level) level->UpScore(points);
  };
  if (tag == "Gorvak") {
    // A star or the grace time after shrinking makes the touch count for nothing; otherwise a
    // small hero dies and a big one shrinks.
    if (unDying || IsResetState) return;
    if (stateIsSmall) ActionDie();
    else ZoomSmallPlayer();
  } else if (tag == "CameraUnFollow") {
    SetCameraFollow(false);
  } else if (tag == "CheckPositionReplay") {
    ControlManager::StartPostPlayer = o.transform().localPosition();
  } else if (tag == "CastleNext") {
    ControlGameFake::SpeedPlayer += kSpeedStep;
    LoadScene(ControlGameFake::SceneName());
  } else if (int n = PipeNumber(tag, "FlagPointOutput"); n >= 0) {
    isOutput = true;
    numInputOutput = n;
  } else if (int m = PipeNumber(tag, "FlagPointInput"); m >= 0) {
    isSitDown = true;
    numInputOutput = m;
    _postIpXFlagPipe = o.transform().position().x;
  } else if (tag == "Ground_Die") {
    // A fall ignores the star and the grace time. The camera stops following and the body's x is
    // frozen while the delayed reload from DropDie is pending.
    SetCameraFollow(false);
    if (Body2D* b = _rigibody.get()) b->setFreezePositionX(true);
    DropDie();
  } else if (IsFlagMarker(tag)) {
    // The flag pole is the level's; the run has no flag.
  } else if (tag == "RedMushroom") {
    Hide(other);
    ZoomBigPlayer();
    score(ScoreEatRedMushRoom);
  } else if (tag == "GreenMushroom") {
    Hide(other);
    if (level) level->UpHeart(1);
    score(ScoreEatGreenMushRoom);
    EatSound();
  } else if (tag == "Coin") {
    Hide(other);
    ControlManager::SetCoin(1);
    if (Label* l = lbsocre.get()) l->SetText(std::to_string(ControlManager::GetCoin()));
  } else if (tag == "Star") {
    Hide(other);
    // Enemy touches are ignored until HidenDefensePlayer runs after TimeunDying. The effect is
    // cloned as a child of the hero, so it moves along, and its place and scale are set relative
    // to the hero.
    unDying = true;
    if (GameObject* tmpl = EffDefense.get())
      if (GameObject* fx = world().Clone(*tmpl, &transform())) {
        fx->transform().setLocalPosition({0, 0, 0});
        fx->transform().setLocalScale({50, 50, 50});
        fx->SetActive(true);
      }
    Invoke(DECODED("HidenDefensePlayer"), TimeunDying);
    score(ScoreEatStar);
    EatSound();
    if (level) level->PlayAudiobgEatStar();
  } else if (tag == "Flower") {
    // A big hero gets the gun and its controller; a small one just grows, and needs a second
    // flower for the gun.
    if (!stateIsSmall) {
      if (Animator* a = _animatorplayer.get(); a && animsuper) a->SetController(animsuper);
      IsGun = true;
    } else {
      stateIsSmall = false;
      ZoomBigPlayer();
    }
    Hide(other);
    score(ScoreEatFlower);
    EatSound();
  } else if (tag == "ResetRemove") {
    isToLeft = isToRight = true;
  } else if (tag == "ChainFire") {
    if (IsResetState || unDying) return;
    if (stateIsSmall) {
      // The collider goes off and the tweens of the fire and its parent stop before the scene
      // change, so this fire cannot report another touch meanwhile.
      other.setEnabled(false);
      world().tweens().CancelAll(o);
      if (Transform* p = o.transform().parent()) world().tweens().CancelAll(p->gameObject());
      ActionDie();
    } else {
      ZoomSmallPlayer();
    }
  }
}

void PlatformCharacterInput::OnTriggerExit(Collider2D& other) {
  const std::string& tag = other.gameObject().tag;
  // numInputOutput keeps its value, because EndRide still reads it after the hero has left the
  // marker.
  if (PipeNumber(tag, "FlagPointInput") >= 0) isSitDown = false;
  else if (PipeNumber(tag, "FlagPointOutput") >= 0) isOutput = false;
}

// ---- Size, star and grace ----

void PlatformCharacterInput::ScaleTo(float size) {
  // A negative x scale means the hero is mirrored; the sign is kept so that growing does not turn
  // it round: -1 with a size of 1.5 goes to -1.5, 1.5, 1.5.
  const float sign = transform().localScale().x < 0 ? -1.0f : 1.0f;
  world().tweens().LocalScale(gameObject(), {sign * size, size, size}, kZoomSeconds);
}

void PlatformCharacterInput::ZoomBigPlayer() {
  if (AudioControler* s = Sound()) s->PlaySoundPlayerZoomBig();
  stateIsSmall = false;
  if (Animator* a = _animatorplayer.get(); a && animBig && !IsGun) a->SetController(animBig);
  ScaleTo(sizeBig);
}

void PlatformCharacterInput::ZoomSmallPlayer() {
  if (AudioControler* s = Sound()) s->PlaySoundPlayerZoomSmall();
  if (Animator* a = _animatorplayer.get(); a && animDefaul) a->SetController(animDefaul);
  IsGun = false;
  if (PlatformCharacterAnimator* pa = charAnimator.get()) pa->recheckState = true;
  if (GameObject* tmpl = EffDefenseDie.get())
    if (GameObject* fx = world().Clone(*tmpl, &transform())) {
      fx->transform().setLocalPosition({0, 0, 0});
      fx->transform().setLocalScale({1, 1, 1});
      fx->SetActive(true);
    }
  ScaleTo(sizeSmall);
  stateIsSmall = true;
  // Without this grace the next enemy touch would find a small hero and kill it at once.
  ResetStateisSmall();
}

void PlatformCharacterInput::ResetStateisSmall() {
  IsResetState = true;
  Invoke(DECODED("delayResetisState"), kGraceSeconds);
}

void PlatformCharacterInput::HidenDefensePlayer() {
  unDying = false;
  if (ControlManager* level = Level(); level && level->audioBg) level->PlayAudiobg();
}

void PlatformCharacterInput::StopeffSpeedUp() {
  ParticleEmitter* dust = partiSysSmoke.get();
  if (!dust) return;
  if (dust->isPlaying()) dust->Stop();
  dust->gameObject().SetActive(false);
}

void PlatformCharacterInput::RunSmoke() {
  ParticleEmitter* dust = partiSysSmoke.get();
  if (!dust) return;
  dust->gameObject().SetActive(true);
  if (!dust->isPlaying()) dust->Play();
}

// ---- Deaths ----

void PlatformCharacterInput::LoadScene(const std::string& name) {
  if (!world().LoadScene(name)) Log::Error(DECODED("PlatformCharacterInput: no scene named ") + name);
}

void PlatformCharacterInput::ActionDie() { LoadScene(kDeathScene); }

void PlatformCharacterInput::DropDie() {
  BaseCode::ShowInters();
  Invoke(DECODED("ReloadGamePlay"), kFallReloadDelay);
}

void PlatformCharacterInput::ReloadGamePlay() { LoadScene(kFallScene); }

// ---- Pipes ----

void PlatformCharacterInput::SetCameraFollow(bool on) {
  if (GameObject* cam = _camera.get())
    if (auto* follow = cam->GetComponent<CameraFollow>()) follow->setEnabled(on);
}

void PlatformCharacterInput::ToDown() {
  // Holding Down calls this at each step; without the test a ride under way would be started again
  // from its middle.
  if (riding_) return;
  if (isSitDown) BeginRide(true);
  else if (isOutput) BeginRide(false);
}

void PlatformCharacterInput::BeginRide(bool down) {
  riding_ = true;
  // Collider and controller are off for the ride, so neither collision nor gravity works against
  // the tween that pulls the hero through the pipe. EndRide has to switch both on again.
  if (KitRectCollider* kit = _smartColloder.get()) kit->setEnabled(false);
  if (PlatformCharacterController* c = m_platformCtrl.get()) c->setEnabled(false);
  if (Body2D* b = _rigibody.get()) b->setKinematic(true);
  isToLeft = isToRight = false;
  countgunRight = countgunLeft = -1;
  if (AudioControler* s = Sound()) s->PlaySoundPlayerToDown();
  Transform& t = transform();
  Vector3 to = t.localPosition();
  if (down) {
    if (Animator* a = _animatorplayer.get()) a->SetTrigger("SitDown");
    SetCameraFollow(false);
    Vector3 p = t.position();
    p.x = _postIpXFlagPipe;
    t.setPosition(p);
    // Read again after the move to the marker's world x, as the tween works in local coordinates;
    // from y = 3 with a distance of 2 it ends at 1.
    to = t.localPosition();
    to.y -= pipeRideDistance;
  } else {
    if (Animator* a = _animatorplayer.get()) a->SetTrigger("Walking");
    to.x += pipeRideDistance;
  }
  // The component may be gone when the tween ends, so the callback holds a Ref and tests it rather
  // than using this directly.
  Ref<PlatformCharacterInput> self(this);
  world().tweens().LocalPosition(gameObject(), to, kPipeRideSeconds, {.onFinished = [self, down] {
                                   if (PlatformCharacterInput* me = self.get()) me->EndRide(down);
                                 }});
}

void PlatformCharacterInput::EndRide(bool down) {
  const int n = numInputOutput;
  ControlManager* level = Level();
  Transform* cam = _camera ? &_camera->transform() : nullptr;
  auto at = [n](const std::vector<Vector3>& list) -> const Vector3* {
    // A pipe number with no entry in the list gives null, and then the hero or camera is not moved
    // to a new place.
    return n >= 0 && n < 5 && static_cast<size_t>(n) < list.size() ? &list[static_cast<size_t>(n)] : nullptr;
  };
  const Vector3* heroAt = nullptr;
  if (down) {
    isSitDown = false;
    SetCameraFollow(false);
    if (level) {
      level->CheckListEnemyBasementInput();
      if (n == 0)
        if (GameObject* g = level->GroupBasement.get()) g->SetActive(true);
      if (const Vector3* c = at(level->ListpostFlagCamera); c && cam) cam->setLocalPosition(*c);
      heroAt = at(level->ListFlagPointInput);
    }
  } else {
    isOutput = false;
    if (level) level->ShowGroupPoint();
    SetCameraFollow(true);
    if (level) {
      level->CheckListEnemyBasementOut();
      if (n == 0)
        if (GameObject* g = level->GroupBasement.get()) g->SetActive(false);
      heroAt = at(level->ListFlagPointOutput);
      if (const Vector3* c = at(level->ListpostFlagCameraOut); c && cam) cam->setLocalPosition(*c);
      if (n == 1) {
        level->SetBg();
        level->CheckListEnemyPlaneOut();
      }
    }
  }
  // Placed while the kit is still off; then Teleport gets the new world position, and the
  // controller comes back on after that.
  if (heroAt) transform().setLocalPosition(*heroAt);
  countgunRight = countgunLeft = 0;
  if (KitRectCollider* kit = _smartColloder.get()) {
    kit->setEnabled(true);
    kit->Teleport(transform().position());
  }
  if (PlatformCharacterController* c = m_platformCtrl.get()) {
    c->setEnabled(true);
    c->PlatformCharacterPhysics().Velocity({0, 0, 0});  // placed at the exit, from rest
  }
  if (Body2D* b = _rigibody.get()) b->setKinematic(true);
  // The snap comes after the hero is placed and following is on again, so it works from the final
  // spot and not from the pipe's far end.
  if (!down && cam)
    if (auto* follow = cam->gameObject().GetComponent<CameraFollow>()) follow->SnapToTarget();
  isToLeft = isToRight = true;
  riding_ = false;
}

// Copies settings and the size state, and does nothing for another type. Components found in Awake
// and the pipe and star state are left out, so a newly added setting has to be listed here or
// copies lose it.
void PlatformCharacterInput::CopyFrom(const Component& other) {
  const auto* o = dynamic_cast<const PlatformCharacterInput*>(&other);
  if (!o) return;
  timeLeft = o->timeLeft;
  isStartTime = o->isStartTime;
  ScoreEatCoin = o->ScoreEatCoin;
  ScoreEatGreenMushRoom = o->ScoreEatGreenMushRoom;
  ScoreEatRedMushRoom = o->ScoreEatRedMushRoom;
  ScoreEatStar = o->ScoreEatStar;
  ScoreEatFlower = o->ScoreEatFlower;
  animsuper = o->animsuper;
  animBig = o->animBig;
  _camera = o->_camera;
  EffDefense = o->EffDefense;
  EffDefenseDie = o->EffDefenseDie;
  stateIsSmall = o->stateIsSmall;
  TimeunDying = o->TimeunDying;
  speedup = o->speedup;
  speeddefault = o->speeddefault;
  InputMode = o->InputMode;
  UseAxisAsSpeedFactor = o->UseAxisAsSpeedFactor;
  AxisMovingThreshold = o->AxisMovingThreshold;
  partiSysSmoke = o->partiSysSmoke;
  lbsocre = o->lbsocre;
  sizeBig = o->sizeBig;
  sizeSmall = o->sizeSmall;
  pipeRideDistance = o->pipeRideDistance;
}
