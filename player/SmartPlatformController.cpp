#include "player/SmartPlatformController.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "ads_remote/BaseCode.h"
#include "core/AudioControler.h"
#include "core/Common.h"
#include "core/ControlManager.h"
#include "core/EncryptManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/kit/CameraFollow.h"
#include "engine/kit/KitRectCollider.h"
#include "engine/kit/KitReports.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "player/EventPlayer.h"
#include "player/VPad.h"

namespace {
constexpr float kEps = 0.00001f;

// Drags that shape the hero's falls and braking.
constexpr float kDragGround = 8.0f;
constexpr float kDragJumpLand = 4.0f;
constexpr float kDragAirMoving = 4.0f;
constexpr float kDragAir = 3.0f;
constexpr float kDragDying = 1.0f;

constexpr float kPipeRide = 2.5f;   // seconds of the slide into a pipe
constexpr float kPipeDepth = 0.3f;  // how far it slides
constexpr float kFlagWalkSpeed = 0.5f;
constexpr float kMinLadderProbe = 0.001f;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Sign(float v) { return v < 0 ? -1.0f : 1.0f; }

Vector2 Rotate(Vector2 v, float degrees) {
  if (degrees == 0) return v;
  const float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// A hero effect clip on one of the sound controller's sources, at the volume heard now.
void PlayOn(AudioSource* source, const AudioClip* clip) {
  if (!source || !clip) return;
  source->setVolume(ControlManager::GetVolumeSound());
  source->setClip(clip);
  source->Play();
}

void RaiseHighScore() {
  if (ControlManager::Score >= ControlManager::GetHightScore()) ControlManager::SetHightScore(ControlManager::Score);
}

void SetButtonsLive(ControlManager& cm, bool live) {
  if (Button* b = cm.btnPause.get()) b->SetInteractable(live);
  if (Button* b = cm.btnshop.get()) b->SetInteractable(live);
}

void Hide(GameObject& g) { g.SetActive(false); }
}  // namespace

std::string_view SmartPlatformController::StateName(eState state) {
  static constexpr std::string_view names[] = {"Idle",         "Walking", "Jumping", "Falling", "Climbing",
                                               "ClimbingIdle", "Dying",   "Runing",  "SitDown"};
  const int i = static_cast<int>(state);
  return i >= 0 && i < 9 ? names[i] : names[0];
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
  OnStateChanged.push_back([](SmartPlatformController& self, eState from, eState to) { self.AnimatorListener(from, to); });
  m_nextState = eState::Idle;
  WalkSpeed = evtPlayer && evtPlayer->IsMapWater ? SwimmingWalkSpeed : SpeedWalkDefaul;
  if (Animator* a = m_animator.get()) animDefaul = a->controller();
  m_currentClimbingCollider = nullptr;
  touching_.reserve(16);
  ladderScratch_.reserve(16);
}

void SmartPlatformController::AnimatorListener(eState from, eState to) {
  Animator* a = m_animator.get();
  if (!a) return;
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
  CancelInvoke(DECODED("ResetSpeedPlayer"));
  Invoke(DECODED("isCheckPress"), 0.1f);
}

void SmartPlatformController::SpeedUp() {
  if (!ispressUpspeeds) return;
  if (isClickControl != eStateClick::LeftPress && isClickControl != eStateClick::RightPress) return;
  ispressUpspeeds = false;
  ischecks = true;
  WalkSpeed = SpeedRun;
}

void SmartPlatformController::ResetSpeed() {
  fireHeld_ = false;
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
  if (Body2D* b = m_body2D.get()) b->setDrag(kDragDying);
  Publish(m_state, eState::Dying);
}

float SmartPlatformController::GravityY() const {
  float scale = 1;
  if (Body2D* b = m_body2D.get()) scale = b->gravityScale() == 0 ? 1.0f : b->gravityScale();
  return world().Service<Physics2D>().gravity().y * scale;
}

// ---- Per frame ----

void SmartPlatformController::Frame(float dt) {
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
      float drag;
      if (ep && ep->IsMapWater) {
        drag = kDragGround;
        PlayJumpSound(audioJummpWater);
      } else {
        drag = kDragJumpLand;
        if (ep) ep->ShowBoxCheckTop();
        isToJump = false;
        PlayJumpSound(audioJummpBig && ep && !ep->stateIsSmall ? audioJummpBig : audioJummpDefaul);
      }
      if (body) body->setDrag(drag);
      StopClimbing();
      const float step = world().time().fixedDeltaTime;
      m_jumpSpeed = (m_isSwimming ? SwimmingJumpSpeed : JumpSpeed) * Clamp01(1 - drag * JumpDragFactor * step);
      m_jumpReleased = false;
    }
  }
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
  m_isGrounded = kit && kit->enabled() && kit->SkinTouches(KitSide::Bottom) && rv.y <= kEps;
  if (m_isGrounded) m_fallingJumpToleranceTimer = FallingJumpTolerance;

  if (m_state == eState::Dying) return;
  if (SpriteRenderer* sr = m_spriteRenderer.get()) sr->color = Color{255, 255, 255, 255};

  VPad::Refresh();
  const float h = VPad::GetAxis("Horizontal");
  const float v = VPad::GetAxis("Vertical");

  // Keyboard and pad fire; the held on-screen fire runs the same SpeedUp.
  Input& input = world().Service<Input>();
  if (input.GetButtonDownThisStep("Fire1")) ToGunEnter();
  if (input.GetButton("Fire1") || fireHeld_) SpeedUp();
  if (input.GetButtonUpThisStep("Fire1")) ResetSpeed();
  if (input.GetButton("down")) SitDownEnter();
  if (!isActiveAndEnabled()) return;

  float d;
  if (isToRight || input.GetKey(SDLK_RIGHT)) d = 1;
  else if (isToLeft || input.GetKey(SDLK_LEFT)) d = -1;
  else d = h;

  if (!m_isClimbing) {
    float drag = body ? body->drag() : 0;
    auto setDrag = [&](float value) {
      drag = value;
      if (body) body->setDrag(value);
    };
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
      float a = d > 0 ? WalkAcc : -WalkAcc;
      if (m_walkVeloc.x != 0 && Sign(d) != Sign(m_walkVeloc.x)) a = a + std::fabs(d) * a * WalkReactivity;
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
      m_jumpSpeed = std::max(0.0f, m_jumpSpeed - dt * (std::fabs(g.y) + drag * JumpDragFactor));
      if (m_jumpSpeed < kEps) m_jumpSpeed = 0;
    }
    t.Translate(move);
  } else {
    LadderStep(dt, d, v);
  }
  LadderChoice(v);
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
  if (label->text() != view) label->SetText(view);
}

// ---- Ladders ----

void SmartPlatformController::LadderStep(float dt, float d, float v) {
  Transform& t = transform();
  KitRectCollider* kit = m_smartRectCollider.get();
  if (auto* ladder = dynamic_cast<BoxCollider2D*>(m_currentClimbingCollider.get()); ladder && kit) {
    const float ladderWidth = std::fabs(ladder->size().x * ladder->transform().lossyScale().x);
    const float heroWidth = std::fabs(kit->Size.x * t.lossyScale().x);
    if (ladderWidth < 2 * heroWidth) {
      d = 0;
      // Halfway to the ladder's centre line (through its centre, along its up).
      const Vector2 c = ladder->transform().TransformPoint({ladder->offset().x, ladder->offset().y, 0}).xy();
      const Vector2 up = ladder->transform().up();
      const Vector2 p = t.position().xy();
      const Vector2 nearest = c + up * (p - c).Dot(up);
      t.Translate((nearest - p) * 0.5f);
    }
  }
  const Vector2 want{d, v};
  if (want.Length() <= 0.2f) {
    m_nextState = eState::ClimbingIdle;
  } else {
    t.Translate(Rotate(want, t.rotation()) * (ClimbingSpeed * dt));
    m_nextState = eState::Climbing;
  }
}

void SmartPlatformController::LadderChoice(float v) {
  if (ClimbingLayers == 0 && !m_isClimbing) return;  // no ladders on this map
  KitRectCollider* kit = m_smartRectCollider.get();
  Collider2D* below = GetClimbingColliderBelow(1.1f);
  Collider2D* above = GetClimbingColliderAbove();
  if (v < -0.5f && !m_currentClimbingCollider) {
    if (below && kit) {
      const Vector3 p = transform().position();
      const Vector2 down = transform().up() * (-kit->SkinWidthWorld(KitSide::Bottom) * 1.1f);
      kit->Teleport({p.x + down.x, p.y + down.y, p.z});
      m_currentClimbingCollider = below;
      StartClimbing();
    } else {
      StopClimbing();
    }
  } else if (v > 0.5f) {
    if (above) {
      m_currentClimbingCollider = above;
      StartClimbing();
    } else if (kit && kit->SkinTouches(KitSide::Bottom)) {
      StopClimbing();
    } else if (!below) {
      StopClimbing();
    }
  } else if (m_isGrounded) {
    StopClimbing();
  } else if (!below && !above) {
    StopClimbing();
  }
}

void SmartPlatformController::StartClimbing() {
  if (m_isClimbing) return;
  m_isClimbing = true;
  m_jumpSpeed = 0;
  if (Body2D* b = m_body2D.get()) {
    m_savedGravScale = b->gravityScale();
    b->setGravityScale(0);
    b->setVelocity({0, 0});
  }
}

void SmartPlatformController::StopClimbing() {
  if (!m_isClimbing) return;
  m_isClimbing = false;
  m_currentClimbingCollider = nullptr;
  if (Body2D* b = m_body2D.get()) b->setGravityScale(m_savedGravScale);
  transform().Translate(Vector3(transform().up()) * -0.001f);
}

Collider2D* SmartPlatformController::ClimbingRay(bool below, float factor) {
  KitRectCollider* kit = m_smartRectCollider.get();
  if (!kit || ClimbingLayers == 0) return nullptr;
  const KitSide side = below ? KitSide::Bottom : KitSide::Top;
  const int n = kit->CheckPointCount(side);
  const Vector2 from = kit->CheckPoint(side, std::min(n - 1, (n + 1) / 2));
  const float scale = std::fabs(transform().lossyScale().y);
  // At the hero's scale the head's probe would be far shorter than a float step at level
  // coordinates; it reaches at least the kit's contact distance.
  const float length =
      std::max(kMinLadderProbe, below ? (kit->SkinBottomWidth * factor + 0.0001f) * scale : 0.0001f * scale);
  const Vector2 dir = below ? -transform().up() : transform().up();
  const Vector2 to = from + dir * length;
  // A ray does not report a ladder it starts inside of. At the head that is the usual case, so a
  // ladder holding either end of the probe counts; under the feet only one holding its far end,
  // below the feet: a ladder that reaches the ground is not "below" a hero standing at its foot.
  Physics2D& physics = world().Service<Physics2D>();
  ladderScratch_.clear();
  physics.QueryAABB({std::min(from.x, to.x), std::min(from.y, to.y)}, {std::max(from.x, to.x), std::max(from.y, to.y)},
                    ladderScratch_);
  for (Collider2D* c : ladderScratch_)
    if ((ClimbingLayers & (1u << c->gameObject().layer())) && (c->OverlapPoint(to) || (!below && c->OverlapPoint(from))))
      return c;
  RaycastHit2D hit;
  if (!physics.Raycast(from, dir, length, hit, ClimbingLayers)) return nullptr;
  return hit.collider;
}

Collider2D* SmartPlatformController::GetClimbingColliderBelow(float factor) { return ClimbingRay(true, factor); }
Collider2D* SmartPlatformController::GetClimbingColliderAbove() { return ClimbingRay(false, 0); }

// ---- Kit reports ----

void SmartPlatformController::OnKitSideCollision(const KitSideCollision& c) {
  Transform& t = transform();
  const Vector2 i = Rotate(c.impulse, -t.rotation());
  const Vector2 up = t.up();
  const bool againstWalk = (i.x <= -kEps && m_walkVeloc.x >= kEps) || (i.x >= kEps && m_walkVeloc.x <= -kEps);
  if (againstWalk && c.contactCount > 0 && c.contacts[0].normal.Dot(up) <= KitRectCollider::SlopeThreshold)
    m_walkVeloc = {0, 0, 0};
  if (i.y > kEps) {
    KitRectCollider* kit = m_smartRectCollider.get();
    Body2D* b = m_body2D.get();
    const float step = world().time().fixedDeltaTime;
    const float rising = m_jumpSpeed + (b ? b->velocity().Dot(up) : 0);
    // Rising fast: pass up through the floor edge instead of landing on it.
    if (kit && step > 0 && kit->SkinWidthWorld(KitSide::Bottom) / step < rising)
      t.Translate(Vector3(up * -c.impulse.Dot(up)));
  }
  if (i.y < -kEps) m_jumpSpeed = 0;
}

void SmartPlatformController::OnKitSmartCollision(const KitSmartCollision& c) {
  if (!IsStuckKills) return;
  for (bool stuck : {c.horizontallyStuck, c.verticallyStuck}) {
    if (!stuck) continue;
    Kill();
    if (SpriteRenderer* sr = m_spriteRenderer.get()) sr->color = Color{255, 0, 0, 255};
  }
}

// ---- Pickups, hazards, pipes and level end ----

void SmartPlatformController::SetCameraFollow(bool on) {
  if (GameObject* cam = _camera.get())
    if (CameraFollow* f = cam->GetComponent<CameraFollow>()) f->setEnabled(on);
}

bool SmartPlatformController::CountEnter(Collider2D& area) {
  for (size_t i = 0; i < touching_.size();) {
    if (!touching_[i].area) {
      touching_.erase(touching_.begin() + static_cast<long>(i));
    } else if (touching_[i].area.get() == &area) {
      ++touching_[i].boxes;
      return false;
    } else {
      ++i;
    }
  }
  touching_.push_back({Ref<Collider2D>(&area), 1});
  return true;
}

bool SmartPlatformController::CountExit(Collider2D& area) {
  for (size_t i = 0; i < touching_.size(); ++i) {
    if (touching_[i].area.get() != &area) continue;
    if (--touching_[i].boxes > 0) return false;
    touching_.erase(touching_.begin() + static_cast<long>(i));
    return true;
  }
  return true;
}

void SmartPlatformController::OnTriggerEnter(Collider2D& other) {
  // The head sensors are boxes of the hero's body too: an area reacts once, when the first box meets it.
  if (!CountEnter(other)) return;
  GameObject& o = other.gameObject();
  // Something the hero took a moment ago in this same report pass is gone already.
  if (!o.activeInHierarchy()) return;
  if (WaterLayers & (1u << o.layer())) {
    m_isSwimming = true;
    if (Body2D* b = m_body2D.get()) b->setDrag(SwimmingDrag);
  }
  const std::string& tag = o.tag;
  if (tag.empty() || tag == "Untagged") return;
  EventPlayer* ep = evtPlayer.get();
  ControlManager* cm = ControlManager::Instance();
  AudioControler* ac = AudioControler::Instance();
  const Vector3 at = o.transform().position();
  auto popup = [&](const std::string& text, Vector3 p) {
    if (ep) ep->Showlbscore(text, p);
  };
  auto score = [&](int points) {
    if (cm) cm->UpScore(points);
  };
  auto marker = [&](bool sitDown, int n, bool takeX) {
    (sitDown ? isSitDown : isOutput) = true;
    numInputOutput = n;
    if (takeX) _postIpXFlagPipe = at.x;
  };
  auto hurt = [&](auto&& beforeDeath) {
    if (!ep || ep->IsResetState || ep->unDying) return;
    if (!ep->stateIsSmall) {
      ep->ZoomSmallPlayer();
    } else {
      beforeDeath();
      ep->ActionDie();
    }
  };

  if (tag == "CheckPositionReplay") {
  } else if (tag == "CameraUnFollow") {
    SetCameraFollow(false);
  } else if (tag == "FlagPointOutput" || tag == "FlagPointOutput_01") {
    marker(false, 0, false);
  } else if (tag == "FlagPointOutput_02") {
    marker(false, 1, false);
  } else if (tag == "FlagPointOutput_03") {
    marker(false, 2, false);
  } else if (tag == "FlagPointOutput_04") {
    marker(false, 3, true);
  } else if (tag == "FlagPointInput" || tag == "FlagPointInput_01") {
    marker(true, 0, true);
  } else if (tag == "FlagPointInput_02") {
    marker(true, 1, true);
  } else if (tag == "FlagPointInput_03") {
    marker(true, 2, true);
  } else if (tag == "FlagPointInput_04") {
    marker(true, 3, true);
  } else if (tag == "FlagPointInput_Water") {
    marker(true, 1, true);
    if (ep) ep->isToMapWater = true;
  } else if (tag == "Ground_Die") {
    if (!ep || ep->isDie) return;
    ep->isDie = true;
    if (cm) {
      if (GameObject* form = cm->FormControl.get()) Hide(*form);
    }
    SetCameraFollow(false);
    if (ac) ac->StopAudioBG();
    if (cm) SetButtonsLive(*cm, false);
    if (ac) ac->PlaySoundPlayerDie();
    RaiseHighScore();
    Invoke(DECODED("ReloadGamePlay"), 2.0f);
  } else if (tag == "Flag01") {
    EventFlag(&o, 10000);
  } else if (tag == "Flag02") {
    EventFlag(&o, 8000);
  } else if (tag == "Flag03") {
    EventFlag(&o, 6000);
  } else if (tag == "Flag04") {
    EventFlag(&o, 4000);
  } else if (tag == "Flag05") {
    EventFlag(&o, 2000);
  } else if (tag == "RedMushroom") {
    Hide(o);
    if (ac) ac->PlaySoundPlayerEatmushroom();
    if (ep) ep->ZoomBigPlayer();
    popup(std::to_string(ScoreEatRedMushRoom), at + Vector3{0, 0.1f, 0});
    score(ScoreEatRedMushRoom);
  } else if (tag == "GreenMushroom") {
    Hide(o);
    popup("+1", at + Vector3{0, 0.1f, 0});
    if (cm) cm->UpHeart(1);
    if (ac) ac->PlaySoundPlayerEatmushroom();
    score(ScoreEatGreenMushRoom);
  } else if (tag == "Coin") {
    if (ac) ac->PlaySoundBoxEatcoin();
    Hide(o);
    popup(std::to_string(ScoreEatCoin), at);
    score(ScoreEatCoin);
    if (cm) cm->UpCoin(1);
  } else if (tag == "coin50") {
    if (ac) ac->PlaySoundBoxEatcoin();
    Hide(o);
    popup("50", at);
    score(500);
    if (cm) cm->UpCoin(50);
  } else if (tag == "Star") {
    if (ac) ac->PlaySoundPlayerEatmushroom();
    Hide(o);
    if (ep) ep->unDying = true;
    if (GameObject* tmpl = EffDefense.get()) {
      if (GameObject* fx = world().Clone(*tmpl, &transform())) {
        fx->transform().setLocalPosition({0, 0, 0});
        fx->transform().setLocalScale({50, 50, 50});
        fx->SetActive(true);
      }
    }
    Invoke(DECODED("HidenDefensePlayer"), TimeunDying);
    popup(std::to_string(ScoreEatStar), at);
    score(ScoreEatStar);
  } else if (tag == "CastleNext") {
    isToRight = false;
    if (ep) {
      ControlManager::SetIsStateSmall(ep->stateIsSmall ? 0 : 1);
      ControlManager::SetIsGun(ep->IsGun && !ep->stateIsSmall ? 1 : 0);
    }
    ControlManager::StartPostPlayer = ControlManager::kNoCheckpoint;
    if (ac) ac->StopAudioBG();
    StartSequence(NextLevelSequence());
  } else if (tag == "Flower") {
    if (ac) ac->PlaySoundPlayerEatmushroom();
    if (ep) {
      if (ep->stateIsSmall) {
        ep->stateIsSmall = false;
        ep->ZoomBigPlayer();
      } else {
        ep->ApplyAnimationSet(ep->IsMapWater ? animSuperWater : animsuper);
        ep->IsGun = true;
      }
    }
    Hide(o);
    score(ScoreEatFlower);
  } else if (tag == "ChainFire") {
    hurt([&] {
      if (auto* box = o.GetComponent<BoxCollider2D>()) box->setEnabled(false);
      world().tweens().CancelAll(o);
    });
  } else if (tag == "Gorvak") {
    hurt([] {});
  } else if (tag == "Weapon") {
    hurt([&] {
      if (auto* circle = o.GetComponent<CircleCollider2D>()) circle->setEnabled(false);
      world().tweens().CancelAll(o);
    });
  }
}

void SmartPlatformController::OnTriggerExit(Collider2D& other) {
  if (!CountExit(other)) return;
  GameObject& o = other.gameObject();
  if (WaterLayers & (1u << o.layer())) {
    m_isSwimming = false;
    if (Body2D* b = m_body2D.get()) b->setDrag(m_walkingDrag);
    m_fallingJumpToleranceTimer = 2 * FallingJumpTolerance;
  }
  const std::string& tag = o.tag;
  if (tag == "FlagPointInput_Water") {
    if (EventPlayer* ep = evtPlayer.get()) ep->isToMapWater = false;
    isSitDown = false;
  } else if (tag == "FlagPointInput" || tag == "FlagPointInput_01" || tag == "FlagPointInput_02" ||
             tag == "FlagPointInput_03" || tag == "FlagPointInput_04") {
    isSitDown = false;
  } else if (tag == "FlagPointOutput" || tag == "FlagPointOutput_01" || tag == "FlagPointOutput_02" ||
             tag == "FlagPointOutput_03" || tag == "FlagPointOutput_04") {
    isOutput = false;
  }
}

void SmartPlatformController::SitDownEnter() {
  if (isShitdowning) return;  // already riding; the down key is held through the ride
  if (!isSitDown && !isOutput) return;
  const bool down = isSitDown;
  isShitdowning = true;
  if (AudioControler* ac = AudioControler::Instance()) ac->PlaySoundPlayerToDown();
  if (KitRectCollider* kit = m_smartRectCollider.get()) kit->setEnabled(false);
  if (Body2D* b = m_body2D.get()) {
    b->setKinematic(true);
    b->setVelocity({0, 0});
  }
  Transform& t = transform();
  if (down) {
    Vector3 p = t.position();
    p.x = _postIpXFlagPipe;
    t.setPosition(p);
  }
  if (EventPlayer* ep = evtPlayer.get()) ep->DisEnableControl();
  Publish(m_state, down ? eState::SitDown : eState::Walking);
  const Vector3 from = t.localPosition();
  const Vector3 to = down ? from + Vector3{0, -kPipeDepth, 0} : from + Vector3{kPipeDepth, 0, 0};
  Ref<SmartPlatformController> self(this);
  TweenOptions options;
  options.onFinished = [self, down] {
    if (SmartPlatformController* s = self.get()) down ? s->ArriveDownPipe() : s->ArriveSidePipe();
  };
  world().tweens().LocalPosition(gameObject(), to, kPipeRide, std::move(options));
  if (down) SetCameraFollow(false);
}

void SmartPlatformController::PlaceAtPipeExit(const std::vector<Vector3>& cameraList,
                                              const std::vector<Vector3>& heroList) {
  const int n = numInputOutput;
  if (n >= 5) return;
  if (n < 0 || static_cast<size_t>(n) >= cameraList.size() || static_cast<size_t>(n) >= heroList.size()) {
    Log::Error(DECODED("Pipe exit missing from the level's lists: ") + std::to_string(n));
    return;
  }
  if (GameObject* cam = _camera.get()) cam->transform().setLocalPosition(cameraList[static_cast<size_t>(n)]);
  transform().setLocalPosition(heroList[static_cast<size_t>(n)]);
}

void SmartPlatformController::EndRide() {
  if (KitRectCollider* kit = m_smartRectCollider.get()) kit->setEnabled(true);
  if (Body2D* b = m_body2D.get()) {
    b->setKinematic(false);
    b->SnapToTransform();
  }
  if (EventPlayer* ep = evtPlayer.get()) ep->EnableControl();
  Publish(m_state, eState::Idle);
}

void SmartPlatformController::ArriveDownPipe() {
  isShitdowning = false;
  isSitDown = false;
  EventPlayer* ep = evtPlayer.get();
  if (ep && !ep->isDisableCamera) SetCameraFollow(true);
  ControlManager* cm = ControlManager::Instance();
  if (cm) {
    cm->CheckListEnemyBasementInput();
    PlaceAtPipeExit(cm->ListpostFlagCamera, cm->ListFlagPointInput);
  }
  EndRide();
  if (ep && ep->isToMapWater) {
    ep->isToMapWater = false;
    SetCameraFollow(true);
    ep->IsMapWater = true;
    if (GameObject* g = ep->layerWater.get()) g->SetActive(true);
    if (GameObject* g = ep->TopWater.get()) g->SetActive(true);
    m_isSwimming = true;
    if (Body2D* b = m_body2D.get()) b->setGravityScale(0.2f);
    WalkSpeed = SwimmingWalkSpeed;
    ep->ResetStatePlayerFromPlaneToWater();
    if (cm) cm->SetBgPlantToWater();
  }
}

void SmartPlatformController::ArriveSidePipe() {
  isShitdowning = false;
  isOutput = false;
  SetCameraFollow(true);
  ControlManager* cm = ControlManager::Instance();
  const int n = numInputOutput;
  if (cm) {
    cm->CheckListEnemyBasementOut();
    PlaceAtPipeExit(cm->ListpostFlagCameraOut, cm->ListFlagPointOutput);
  }
  EndRide();
  if (cm && _outputNumChangeBg == n + 1) cm->SetBg();
  EventPlayer* ep = evtPlayer.get();
  if (ep && ep->IsMapWater) {
    ep->IsMapWater = false;
    if (GameObject* g = ep->layerWater.get()) g->SetActive(false);
    if (GameObject* g = ep->TopWater.get()) g->SetActive(false);
    m_isSwimming = false;
    WalkSpeed = SpeedWalkDefaul;
    if (Body2D* b = m_body2D.get()) b->setGravityScale(1);
    ep->ResetStatePlayerFromWater();
  }
}

void SmartPlatformController::EventFlag(GameObject* objFlag, int numcoin) {
  if (isFlagDrop || !objFlag) return;
  isFlagDrop = true;
  AudioControler* ac = AudioControler::Instance();
  if (ac) {
    ac->StopAudioBG();
    ac->PlaySoundFlagDrop();
  }
  if (EventPlayer* ep = evtPlayer.get()) ep->Showlbscore(std::to_string(numcoin), transform().position());
  if (ControlManager* cm = ControlManager::Instance()) cm->UpScore(numcoin);
  SetCameraFollow(false);
  if (Animator* a = objFlag->GetComponentInParent<Animator>()) a->SetBool("IsDrop", true);
  if (ControlManager* cm = ControlManager::Instance())
    if (GameObject* form = cm->FormControl.get()) Hide(*form);
  if (GameObject* g = JumpObj.get()) Hide(*g);
  if (GameObject* g = GunObj.get()) Hide(*g);
  StartSequence(FlagSequence(objFlag));
}

Sequence SmartPlatformController::FlagSequence(Ref<GameObject> flag) {
  co_await Wait(0.3f);
  if (GameObject* f = flag.get())
    if (Transform* parent = f->transform().parent(); parent && parent->childCount() > 0)
      Hide(parent->GetChild(0)->gameObject());
  if (AudioControler* ac = AudioControler::Instance()) ac->PlaySoundLeverClear();
  WalkSpeed = kFlagWalkSpeed;
  isToRight = true;
}

Sequence SmartPlatformController::NextLevelSequence() {
  if (GameObject* cam = _camera.get(); cam && EffComplete) {
    for (Vector3 at : {Vector3{0, 250, 0}, Vector3{300, 250, 0}, Vector3{500, 250, 0}}) {
      if (GameObject* fx = world().Clone(*EffComplete, &cam->transform())) {
        fx->transform().setLocalPosition(at);
        fx->transform().setLocalScale({1, 1, 1});
        fx->SetActive(true);
      }
    }
  }
  BaseCode::ShowInters();
  co_await Wait(3.0f);
  ControlManager* cm = ControlManager::Instance();
  if (!cm) co_return;
  cm->UnLookLeverNext();
  const int next = cm->NumSCENE + 1;
  // After the last level its ending, which then starts the game over at level 1.
  const std::string scene = next <= Common::kLastLevel ? std::to_string(next) : std::string(Common::kEndingScene);
  if (!world().LoadScene(scene)) Log::Error(DECODED("No level scene to go on to: ") + scene);
}

void SmartPlatformController::ReloadGamePlay() {
  if (EventPlayer* ep = evtPlayer.get()) ep->ReloadGamePlay();
}

void SmartPlatformController::HidenDefensePlayer() {
  if (EventPlayer* ep = evtPlayer.get()) ep->unDying = false;
  ControlManager* cm = ControlManager::Instance();
  if (cm && cm->audioBg)
    if (AudioControler* ac = AudioControler::Instance()) ac->PlayAudioBG(cm->audioBg);
}

void SmartPlatformController::CopyFrom(const Component& other) {
  const auto* o = dynamic_cast<const SmartPlatformController*>(&other);
  if (!o) return;
  audioJummpWater = o->audioJummpWater;
  audioJummpDefaul = o->audioJummpDefaul;
  audioJummpBig = o->audioJummpBig;
  IsSpriteFacingRight = o->IsSpriteFacingRight;
  JumpSpeed = o->JumpSpeed;
  SwimmingJumpSpeed = o->SwimmingJumpSpeed;
  SwimmingWalkSpeed = o->SwimmingWalkSpeed;
  SwimmingFallingSpeed = o->SwimmingFallingSpeed;
  CutJumpSpeedLimit = o->CutJumpSpeedLimit;
  JumpDragFactor = o->JumpDragFactor;
  WalkSpeed = o->WalkSpeed;
  WalkAcc = o->WalkAcc;
  WalkReactivity = o->WalkReactivity;
  SpeedWalkDefaul = o->SpeedWalkDefaul;
  SpeedRun = o->SpeedRun;
  ClimbingSpeed = o->ClimbingSpeed;
  PlatformDropTime = o->PlatformDropTime;
  SwimmingDrag = o->SwimmingDrag;
  FallingJumpTolerance = o->FallingJumpTolerance;
  IsStuckKills = o->IsStuckKills;
  WaterLayers = o->WaterLayers;
  ClimbingLayers = o->ClimbingLayers;
  isStartTime = o->isStartTime;
  timeLeft = o->timeLeft;
  animsuper = o->animsuper;
  animdefaul = o->animdefaul;
  animSuperWater = o->animSuperWater;
  animdefaulWater = o->animdefaulWater;
  animsmall = o->animsmall;
  animsmallWater = o->animsmallWater;
  ScoreEatCoin = o->ScoreEatCoin;
  ScoreEatGreenMushRoom = o->ScoreEatGreenMushRoom;
  ScoreEatRedMushRoom = o->ScoreEatRedMushRoom;
  ScoreEatStar = o->ScoreEatStar;
  ScoreEatFlower = o->ScoreEatFlower;
  TimeunDying = o->TimeunDying;
  EffDefense = o->EffDefense;
  EffComplete = o->EffComplete;
  _camera = o->_camera;
  JumpObj = o->JumpObj;
  GunObj = o->GunObj;
  _outputNumChangeBg = o->_outputNumChangeBg;
  setEnabled(o->enabled());
}
