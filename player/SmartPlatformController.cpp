/*
 * Turns the controls into the hero's movement, split between two loops. Step, at the fixed rate,
 * counts the clock, tests the ground, adds the walking and jump displacement to the position and
 * leaves the wanted state in m_nextState. Frame makes that state current, tells the listeners, and
 * starts or cuts jumps through m_jumpSpeed, which Step then uses up. The kit's reports correct the
 * walking and jump speeds when he meets walls, floors and ceilings. Ladders, trigger areas, pipes
 * and the level end are handed to the part objects.
 */
#include "player/SmartPlatformController.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <type_traits>

#include "core/AudioControler.h"
#include "core/ControlManager.h"
#include "core/EncryptManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/kit/CameraFollow.h"
#include "engine/kit/KitRectCollider.h"
#include "engine/kit/KitReports.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Label.h"
#include "player/EventPlayer.h"
#include "player/VPad.h"

namespace {
// Margin within which speeds and impulses count as zero in the ground test and the kit reports.
constexpr float kEps = 0.00001f;

// Drags that shape the hero's falls and braking.
constexpr float kDragGround = 8.0f;
constexpr float kDragJumpLand = 4.0f;
// Set while he rises with a direction held; falling uses kDragAir whether or not he steers.
constexpr float kDragAirMoving = 4.0f;
constexpr float kDragAir = 3.0f;
constexpr float kDragDying = 1.0f;

// Keeps a drag factor from reversing a speed: a drag of 60 over 0.02 s gives 1 - 1.2 = -0.2, which
// becomes 0, a full stop.
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Sign(float v) { return v < 0 ? -1.0f : 1.0f; }

// A hero effect clip on one of the sound controller's sources, at the volume heard now.
void PlayOn(AudioSource* source, const AudioClip* clip) {
  if (!source || !clip) return;
  source->setVolume(ControlManager::GetVolumeSound());
  source->setClip(clip);
  source->Play();
}

}  // namespace

// The table must stay in the order of eState, and the 9 must grow with it. A value outside the
// range reads as Idle.
std::string_view SmartPlatformController::StateName(eState state) {
  static constexpr std::string_view names[] = {"Idle",         "Walking", "Jumping", "Falling", "Climbing",
                                               "ClimbingIdle", "Dying",   "Runing",  "SitDown"};
  const int i = static_cast<int>(state);
  return i >= 0 && i < 9 ? names[i] : names[0];
}

// Turns counter-clockwise: (1, 0) by 90 degrees gives (0, 1). Passing the negative rotation goes
// from the world to the hero's own frame.
Vector2 SmartPlatformController::Rotate(Vector2 v, float degrees) {
  if (degrees == 0) return v;
  const float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// ---- Creation ----

void SmartPlatformController::Awake() {
  GameObject& me = gameObject();
  evtPlayer = me.GetComponent<EventPlayer>();
  m_body2D = me.GetComponent<Body2D>();
  m_spriteRenderer = me.GetComponent<SpriteRenderer>();
  m_animator = me.GetComponent<Animator>();
  m_smartRectCollider = me.GetComponent<KitRectCollider>();
  // The kit raises its side and squeeze reports on this object; OnKitSideCollision and
  // OnKitSmartCollision take them.
  if (Body2D* b = m_body2D.get()) m_walkingDrag = b->drag();
  VPad::SetUp();
  if (KitRectCollider* k = m_smartRectCollider.get()) {
    k->SkinLeftOff01 = 0.1f;
    k->SkinRightOff01 = 0.1f;
  }
  // The listener uses the self it is handed and captures nothing, so a copied list acts on the
  // copy's own animator.
  OnStateChanged.push_back(
      [](SmartPlatformController& self, eState from, eState to) { self.AnimatorListener(from, to); });
  m_nextState = eState::Idle;
  // Needs evtPlayer from above. Any earlier WalkSpeed is overwritten, so the pace is tuned through
  // SpeedWalkDefaul, SwimmingWalkSpeed and SpeedRun.
  WalkSpeed = evtPlayer && evtPlayer->IsMapWater ? SwimmingWalkSpeed : SpeedWalkDefaul;
  if (Animator* a = m_animator.get()) animDefaul = a->controller();
  m_currentClimbingCollider = nullptr;
}

void SmartPlatformController::AnimatorListener(eState from, eState to) {
  Animator* a = m_animator.get();
  if (!a) return;
  // An old trigger the animator has not used yet could otherwise fire later and pull it back to
  // the state just left.
  a->ResetTrigger(StateName(from));
  a->SetTrigger(StateName(to));
}

void SmartPlatformController::Publish(eState from, eState to) {
  // Listeners may add listeners; walk by index.
  for (size_t i = 0; i < OnStateChanged.size(); ++i)
    if (OnStateChanged[i]) OnStateChanged[i](*this, from, to);
}

// ---- Control handlers ----

void SmartPlatformController::ToGunEnter() {
  fireHeld_ = true;
  if (EventPlayer* ep = evtPlayer.get()) {
    ep->ActionGun();
    if (ep->IsMapWater) return;
  }
  // A new press within 0.7 s of a release cancels the pending slowdown, so the run limit stays.
  // Speeding up is allowed 0.1 s after the press; ResetSpeed cancels that for a shorter tap.
  CancelInvoke(DECODED("ResetSpeedPlayer"));
  Invoke(DECODED("isCheckPress"), 0.1f);
}

void SmartPlatformController::SpeedUp() {
  if (!ispressUpspeeds) return;
  if (isClickControl != eStateClick::LeftPress && isClickControl != eStateClick::RightPress) return;
  // Used up by one call; WalkSpeed then stays at SpeedRun until ResetSpeedPlayer. The return above
  // leaves the flag set for a later call.
  ispressUpspeeds = false;
  ischecks = true;
  WalkSpeed = SpeedRun;
}

void SmartPlatformController::ResetSpeed() {
  fireHeld_ = false;
  // The Runing state ends with the release, but the higher speed limit stays for 0.7 s more.
  ischecks = false;
  CancelInvoke(DECODED("isCheckPress"));
  Invoke(DECODED("ResetSpeedPlayer"), 0.7f);
}

void SmartPlatformController::ResetSpeedPlayer() {
  // Back to the limit of the map the hero is on: a release on a water map keeps the swimming pace.
  WalkSpeed = evtPlayer && evtPlayer->IsMapWater ? SwimmingWalkSpeed : SpeedWalkDefaul;
}

// ---- Other operations ----

void SmartPlatformController::Kill() {
  // Dying goes straight to the listeners, without waiting for the next Frame; m_state itself is
  // left as it is.
  if (Body2D* b = m_body2D.get()) b->setDrag(kDragDying);
  Publish(m_state, eState::Dying);
}

float SmartPlatformController::GravityY() const {
  float scale = 1;
  // A scale of 0 counts as 1, so a jump still slows at normal gravity when the body has none.
  if (Body2D* b = m_body2D.get()) scale = b->gravityScale() == 0 ? 1.0f : b->gravityScale();
  return world().Service<Physics2D>().gravity().y * scale;
}

// ---- Per frame ----

void SmartPlatformController::Frame(float dt) {
  // Step may change m_nextState several times between two frames; only the last value is
  // published. m_state changes first, so a listener that asks State() gets the new one.
  if (m_state != m_nextState) {
    const eState old = m_state;
    m_state = m_nextState;
    Publish(old, m_state);
  }
  if (m_state == eState::Dying) return;
  KitRectCollider* kit = m_smartRectCollider.get();
  Body2D* body = m_body2D.get();
  EventPlayer* ep = evtPlayer.get();

  if (m_platformDropTimer > 0) {
    m_platformDropTimer -= dt;
    if (m_platformDropTimer <= 0 && kit) kit->OneWayCollisionDown = m_savedOneWayCollisionDown;
  }
  if (m_fallingJumpToleranceTimer > 0) m_fallingJumpToleranceTimer -= dt;

  Input& input = world().Service<Input>();
  // No drop or jump starts during a drop. A second drop would save the mask already set to 0 and
  // lose the one-way layers for good.
  if (m_platformDropTimer <= 0) {
    if (VPad::IsActionDrop()) {
      StopClimbing();
      if (kit) {
        m_savedOneWayCollisionDown = kit->OneWayCollisionDown;
        kit->LayerCollision &= ~kit->OneWayCollisionDown;
        kit->OneWayCollisionDown = 0;
      }
      // The drop lasts PlatformDropTime seconds: long enough to fall below the floor's top.
      m_platformDropTimer = PlatformDropTime;
    } else if ((input.GetButtonDown("Jump") || isToJump) && m_jumpReleased &&
               (m_isGrounded || m_isSwimming || m_isClimbing || m_fallingJumpToleranceTimer > 0)) {
      // The same drag goes to the body and into the first jump speed below.
      float drag;
      if (ep && ep->IsMapWater) {
        drag = kDragGround;
        PlayJumpSound(audioJummpWater);
      } else {
        drag = kDragJumpLand;
        if (ep) ep->ShowBoxCheckTop();
        // Cleared on land only, so a held on-screen control gives one jump there but keeps
        // stroking in water.
        isToJump = false;
        PlayJumpSound(audioJummpBig && ep && !ep->stateIsSmall ? audioJummpBig : audioJummpDefaul);
      }
      if (body) body->setDrag(drag);
      StopClimbing();
      const float step = world().time().fixedDeltaTime;
      // Takes one step's drag off in advance: with JumpSpeed 5, drag 4, factor 0.2 and a 0.02 s
      // step, 5 * (1 - 0.016) = 4.92.
      m_jumpSpeed = (m_isSwimming ? SwimmingJumpSpeed : JumpSpeed) * Clamp01(1 - drag * JumpDragFactor * step);
      m_jumpReleased = false;
    }
  }
  // Letting go early makes a lower jump: with the default limit, 4.92 drops to 2, while a jump
  // already slower keeps its speed. JumpEnter raises isToJumpUp as well, so this also applies to
  // on-screen jumps.
  if (isToJumpUp || input.GetButtonUp("Jump")) {
    m_jumpReleased = true;
    m_jumpSpeed = std::min(m_jumpSpeed, CutJumpSpeedLimit);
  }
}

void SmartPlatformController::PlayJumpSound(const AudioClip* clip) {
  if (!clip) return;
  AudioControler* ac = AudioControler::Instance();
  AudioSource* source = ac ? ac->audioPlayer.get() : nullptr;
  // Held in the water the jump starts again every frame: the stroke plays out instead of restarting.
  if (clip == audioJummpWater && source && source->clip() == clip && source->isPlaying()) return;
  PlayOn(source, clip);
}

// ---- Per physics step ----

void SmartPlatformController::Step(float dt) {
  if (isStartTime) {
    timeLeft -= dt;
    WriteClock();
    // The clock stops before ActionDie, so the next step does not call it again. If that call
    // switched the hero off, the step ends here.
    if (timeLeft < 0) {
      isStartTime = false;
      if (EventPlayer* ep = evtPlayer.get()) ep->ActionDie();
      if (!isActiveAndEnabled()) return;
    }
  }
  if (m_skipFirstFixedUpdate) {
    m_skipFirstFixedUpdate = false;
    return;
  }

  KitRectCollider* kit = m_smartRectCollider.get();
  Body2D* body = m_body2D.get();
  EventPlayer* ep = evtPlayer.get();
  Transform& t = transform();

  // Ground test, in the hero's own frame when he is turned.
  const Vector2 rv = kit ? Rotate(kit->RelativeVelocity(), -t.rotation()) : Vector2{};
  // The skin can still touch the floor as he leaves it, so moving upward rules out standing.
  m_isGrounded = kit && kit->enabled() && kit->SkinTouches(KitSide::Bottom) && rv.y <= kEps;
  if (m_isGrounded) {
    // Refilled on each grounded step, so the countdown in Frame starts when he leaves the edge and
    // allows a late jump.
    m_fallingJumpToleranceTimer = FallingJumpTolerance;
    lastGround_ = t.position();
  }

  if (m_state == eState::Dying) return;
  if (SpriteRenderer* sr = m_spriteRenderer.get()) sr->color = Color{255, 255, 255, 255};

  VPad::Refresh();
  const float h = VPad::GetAxis("Horizontal");
  const float v = VPad::GetAxis("Vertical");

  // Keyboard and pad fire; the held on-screen fire runs the same SpeedUp.
  Input& input = world().Service<Input>();
  if (input.GetButtonDownThisStep("Fire1")) ToGunEnter();
  // Called on each step of the hold; it has no effect until isCheckPress has run.
  if (input.GetButton("Fire1") || fireHeld_) SpeedUp();
  if (input.GetButtonUpThisStep("Fire1")) ResetSpeed();
  if (input.GetButton("down")) SitDownEnter();
  if (!isActiveAndEnabled()) return;

  float d;
  // Right wins when both sides are held. Buttons give the full 1 or -1, while the axis passes its
  // own value, such as 0.8.
  if (isToRight || input.GetButton("Right")) d = 1;
  else if (isToLeft || input.GetButton("Left")) d = -1;
  else d = h;

  if (!m_isClimbing) {
    float drag = body ? body->drag() : 0;
    // The local copy must follow the body's drag, because the braking and the jump's slowing below
    // use it.
    auto setDrag = [&](float value) {
      drag = value;
      if (body) body->setDrag(value);
    };
    // An axis value up to 0.7 does not walk him; he brakes or drifts instead.
    if (std::fabs(d) <= 0.7f) {
      if (!m_isGrounded) {
        if (isShitdowning) return;
        setDrag(kDragAir);
        m_nextState = rv.y > 0 ? eState::Jumping : eState::Falling;
      } else {
        setDrag(kDragGround);
        m_nextState = eState::Idle;
        if (ep) ep->StopeffSpeedUp();
      }
      // On the ground, 1 - 8 * 0.02 = 0.84 of the walking speed is left after each step, so 0.7
      // becomes 0.588.
      const float keep = Clamp01(1 - drag * dt);
      m_walkVeloc = m_walkVeloc * keep;
    } else {
      if (!m_isGrounded) {
        if (ep) ep->StopeffSpeedUp();
        if (isShitdowning) return;
        if (rv.y <= 0) {
          setDrag(kDragAir);
          m_nextState = eState::Falling;
        } else {
          setDrag(kDragAirMoving);
          m_nextState = eState::Jumping;
        }
      } else {
        setDrag(kDragGround);
        if (ischecks) {
          m_nextState = eState::Runing;
        } else {
          m_nextState = eState::Walking;
          if (ep) ep->StopeffSpeedUp();
        }
      }
      // WalkAcc is added per step, not per second. Turning round adds the reactivity share: 0.2
      // becomes 0.22 at full input with the defaults.
      float a = d > 0 ? WalkAcc : -WalkAcc;
      if (m_walkVeloc.x != 0 && Sign(d) != Sign(m_walkVeloc.x)) a = a + std::fabs(d) * a * WalkReactivity;
      // The limit scales with the input, so 0.8 at WalkSpeed 0.7 allows 0.56. Lowering WalkSpeed
      // cuts a faster walk at once.
      const float limit = std::fabs(d) * (m_isSwimming ? WalkSpeed * 0.5f : WalkSpeed);
      m_walkVeloc.x = std::clamp(m_walkVeloc.x + a, -limit, limit);
      // Facing follows the walking velocity (0 counts as right).
      float wanted = Sign(m_walkVeloc.x);
      if (!IsSpriteFacingRight) wanted = -wanted;
      Vector3 s = t.localScale();
      if (wanted != Sign(s.x)) {
        s.x = -s.x;
        t.setLocalScale(s);
      }
    }
    const float rot = t.rotation();
    Vector2 move = Rotate(m_walkVeloc.xy(), rot) * dt;
    if (m_jumpSpeed > 0) {
      const Vector2 g{0, GravityY()};
      const Vector2 up = t.up();
      move += up * (m_jumpSpeed * dt) + g * (0.5f * dt * dt);
      // Gravity and drag use up the jump: with gravity 10, drag 4 and factor 0.2, a 0.02 s step
      // takes off 0.216.
      m_jumpSpeed = std::max(0.0f, m_jumpSpeed - dt * (std::fabs(g.y) + drag * JumpDragFactor));
      if (m_jumpSpeed < kEps) m_jumpSpeed = 0;
    }
    t.Translate(move);
  } else {
    climbing_.Step(dt, d, v);
  }
  climbing_.Choose(v);
}

void SmartPlatformController::WriteClock() {
  ControlManager* cm = ControlManager::Instance();
  if (!cm) return;
  Label* label = cm->lbTime.get();
  if (!label) return;
  // Nearest whole second, halves to the even one (the default rounding mode).
  const long shown = std::lrint(timeLeft);
  char text[24];
  auto [end, ec] = std::to_chars(text, text + sizeof text, shown);
  if (ec != std::errc()) return;
  const std::string_view view(text, static_cast<size_t>(end - text));
  // The step runs many times a second, but the label is rewritten only when the shown second
  // changes.
  if (label->text() != view) label->SetText(view);
}

bool SmartPlatformController::SetBackOnGround() {
  if (!lastGround_) return false;
  // Placed, not swept: the way back may cross walls.
  if (KitRectCollider* kit = m_smartRectCollider.get()) kit->Teleport(*lastGround_);
  else transform().setPosition(*lastGround_);
  // All three speeds are cleared; otherwise the old fall would go on from the restored place.
  m_walkVeloc = {0, 0, 0};
  m_jumpSpeed = 0;
  if (Body2D* b = m_body2D.get()) b->setVelocity({0, 0});
  return true;
}

// ---- Ladders ----

void SmartPlatformController::StartClimbing() { climbing_.Start(); }
// Jumps and drops call this whether or not he is on a ladder.
void SmartPlatformController::StopClimbing() { climbing_.Stop(); }
Collider2D* SmartPlatformController::GetClimbingColliderBelow(float factor) { return climbing_.Below(factor); }
Collider2D* SmartPlatformController::GetClimbingColliderAbove() { return climbing_.Above(); }

// ---- Kit reports ----

void SmartPlatformController::OnKitSideCollision(const KitSideCollision& c) {
  Transform& t = transform();
  const Vector2 i = Rotate(c.impulse, -t.rotation());
  const Vector2 up = t.up();
  // Only a push against the walking direction can stop the walk, and only from a surface steep
  // enough to fail the slope test, so gentle slopes do not halt him.
  const bool againstWalk = (i.x <= -kEps && m_walkVeloc.x >= kEps) || (i.x >= kEps && m_walkVeloc.x <= -kEps);
  if (againstWalk && c.contactCount > 0 && c.contacts[0].normal.Dot(up) <= KitRectCollider::SlopeThreshold)
    m_walkVeloc = {0, 0, 0};
  if (i.y > kEps) {
    KitRectCollider* kit = m_smartRectCollider.get();
    Body2D* b = m_body2D.get();
    // Skin width over step time is the speed that crosses the skin in one step: 0.05 / 0.02 = 2.5.
    // Above it, the push along his up axis is undone.
    const float step = world().time().fixedDeltaTime;
    const float rising = m_jumpSpeed + (b ? b->velocity().Dot(up) : 0);
    // Rising fast: pass up through the floor edge instead of landing on it.
    if (kit && step > 0 && kit->SkinWidthWorld(KitSide::Bottom) / step < rising)
      t.Translate(Vector3(up * -c.impulse.Dot(up)));
  }
  // A push downward means his head hit something; the jump ends so that he does not hang there.
  if (i.y < -kEps) m_jumpSpeed = 0;
}

void SmartPlatformController::OnKitSmartCollision(const KitSmartCollision& c) {
  if (!IsStuckKills) return;
  for (bool stuck : {c.horizontallyStuck, c.verticallyStuck}) {
    if (!stuck) continue;
    Kill();
    // The red lasts until Step paints him white again, which it does not do while m_state is
    // Dying.
    if (SpriteRenderer* sr = m_spriteRenderer.get()) sr->color = Color{255, 0, 0, 255};
  }
}

// ---- Trigger areas, pipes and level end ----

void SmartPlatformController::SetCameraFollow(bool on) {
  if (GameObject* cam = _camera.get())
    if (CameraFollow* f = cam->GetComponent<CameraFollow>()) f->setEnabled(on);
}

void SmartPlatformController::OnTriggerEnter(Collider2D& other) { areas_.Enter(other); }
void SmartPlatformController::OnTriggerExit(Collider2D& other) { areas_.Exit(other); }
// Step calls this on every step while down is held, so Enter gets repeated calls.
void SmartPlatformController::SitDownEnter() { pipes_.Enter(); }
void SmartPlatformController::EventFlag(GameObject* objFlag, int numcoin) { levelEnd_.Flag(objFlag, numcoin); }

void SmartPlatformController::ReloadGamePlay() {
  if (EventPlayer* ep = evtPlayer.get()) ep->ReloadGamePlay();
}

void SmartPlatformController::HidenDefensePlayer() {
  if (EventPlayer* ep = evtPlayer.get()) ep->unDying = false;
  ControlManager* cm = ControlManager::Instance();
  if (cm && cm->audioBg)
    if (AudioControler* ac = AudioControler::Instance()) ac->PlayAudioBG(cm->audioBg);
}

// Clones of the hero copy the controller whole; its parts keep their own binding.
static_assert(std::is_copy_assignable_v<SmartPlatformController>);
