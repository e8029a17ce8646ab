/*
 * Turns action flags into motion for one character. Step first offers the frame to LadderStep;
 * while that returns true the walking physics is skipped, otherwise jump, run and drop-through are
 * fed into the movement record, which is integrated and written back to the transform.
 * OnKitSideCollision leaves a slope angle that Step uses and then resets to 0. Step reads the
 * flags latched at the end of the step before, so a request made through SetActionState acts one
 * step later.
 */
#include "player/PlatformCharacterController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/AudioControler.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/kit/KitReports.h"
#include "engine/kit/KitRectCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace {
constexpr float kSnapMargin = 0.0001f;
constexpr float kLeaveLadderDrop = 0.001f;
constexpr float kClimbDeadZone = 0.2f;
constexpr float kClimbChoice = 0.5f;
constexpr int kMaxTriggerSkips = 4;
}  // namespace

void PlatformCharacterController::SetActionState(eControllerActions action, bool value) {
  m_actionFlags = value ? (m_actionFlags | action) : (m_actionFlags & ~action);
}

// fmod keeps the limit below 90, where tan would blow up, and fabs drops the sign: -45 gives 45,
// 120 gives 30 and 90 gives 0.
void PlatformCharacterController::MaxSlope(float degrees) { m_maxSlope = std::fabs(std::fmod(degrees, 90.0f)); }

void PlatformCharacterController::Awake() {
  Transform& t = transform();
  if (t.childCount() > 0) IsCheckTop = &t.GetChild(0)->gameObject();
  m_smartCollider = gameObject().GetComponent<KitRectCollider>();
  m_prevPos = t.position();
  if (KitRectCollider* kit = m_smartCollider.get()) {
    m_savedOneWayCollisionDown = kit->OneWayCollisionDown;
    // One-way floors hold through the one-way mask alone; ladders are never solid.
    kit->LayerCollision &= ~(kit->OneWayCollisionDown | m_climbingLayers);
  }
}

void PlatformCharacterController::SetPosition(Vector3 p) {
  m_platformPhysics.m_pos = p;
  transform().setPosition(p);
}

void PlatformCharacterController::Step(float dt) {
  KitRectCollider* kit = m_smartCollider.get();
  using A = eControllerActions;
  if (!LadderStep(dt)) {
    ::PlatformCharacterPhysics& rec = m_platformPhysics;
    const Vector2 up = transform().up();

    // -1 means ready to jump. A held button lets the timer run out just below 0, not back to -1,
    // so the hero does not jump again on landing until Jump is released; releasing early also cuts
    // the upward push short.
    if (!Has(A::Jump)) {
      m_jumpingTimer = -1;
    } else if (m_jumpingTimer == -1 && m_isGrounded) {
      if (AudioControler* sound = AudioControler::Instance()) sound->AudioJump();
      if (GameObject* top = IsCheckTop.get()) top->SetActive(true);
      m_jumpingTimer = m_jumpingTime;
      rec.m_vel.y = m_jumpingSpeed;
      m_isGrounded = false;
    }

    const float acc = HorizontalMovingAcc() * m_horSpeedScale;
    if (Has(A::Right)) rec.AddAcceleration(Vector3{1, 0, 0} * acc);
    if (Has(A::Left)) rec.AddAcceleration(Vector3{-1, 0, 0} * acc);

    if (kit && m_isGrounded && m_platformDropTimer <= 0 && Has(A::PlatformDropDown)) {
      // With the one-way bits gone from both masks, GroundDistance does not see the floor either,
      // so the snap further down cannot pull the hero back onto it during the drop.
      kit->LayerCollision &= ~kit->OneWayCollisionDown;
      kit->OneWayCollisionDown = 0;
      m_platformDropTimer = m_platformDropTime;
    }

    if (m_jumpingTimer > 0) {
      m_jumpingTimer -= dt;
      rec.AddAcceleration(Vector3(up) * m_jumpingAcc);
    }

    if (m_platformDropTimer > 0) {
      m_platformDropTimer -= dt;
      if (m_platformDropTimer <= 0 && kit) kit->OneWayCollisionDown = m_savedOneWayCollisionDown;
    }

    const Vector3 here = transform().position();
    m_realVelocity = (here - m_prevPos) / dt;
    m_prevPos = here;

    rec.m_drag = {m_walkingDrag, 0, 0};
    rec.m_maxHSpeed = m_maxWalkingSpeed * m_horSpeedScale;
    rec.m_pos = here;
    rec.UpdatePhysics(dt);
    m_groundDist = GroundDistance();
    transform().setPosition(rec.m_pos);

    const bool was = m_isGrounded;
    const Vector3 disp = rec.DeltaDisp();
    // The disp.y test keeps a take-off from counting as grounded while the skin still touches the
    // floor.
    m_isGrounded = kit && kit->enabled() && kit->SkinTouches(KitSide::Bottom) && disp.y <= 0;

    if (m_slopeAngle == 0) {
      // Walking down a slope or off a small step: stay on the ground just below.
      if (was && !m_isGrounded && disp.y <= 0) {
        const float dist = GroundDistance();
        // The drop allowed is what the steepest walkable slope would give for this step's run: 0.1
        // across at 45 degrees allows 0.1 down. A bigger gap is a real fall.
        if (dist <= std::fabs(disp.x * std::tan(m_maxSlope * kDegToRad))) {
          SetPosition(rec.m_pos + Vector3(-up) * (dist + kSnapMargin));
          m_isGrounded = true;
        }
      }
    } else {
      const float most = std::nearbyint(m_maxSlope);
      if (std::fabs(m_slopeAngle) <= most) {
        // A positive angle rises to the right, so at 30 degrees a move of 0.1 right lifts the hero
        // by about 0.058 and the same move left lowers it.
        SetPosition(rec.m_pos + Vector3(up) * (disp.x * std::tan(m_slopeAngle * kDegToRad)));
        m_isGrounded = true;
      } else if ((m_slopeAngle > 0) == (disp.x > 0) && disp.x != 0) {
        // Too steep, and in the way: the step across is undone.
        SetPosition({rec.m_prevPos.x, rec.m_pos.y, rec.m_pos.z});
        rec.m_vel.x = 0;
        m_isGrounded = true;
      }
    }
    m_slopeAngle = 0;
  }
  m_actionChanged = m_actionFlags ^ m_prevActionFlags;
  m_prevActionFlags = m_actionFlags;
}

float PlatformCharacterController::GroundDistance() {
  KitRectCollider* kit = m_smartCollider.get();
  float best = std::numeric_limits<float>::max();
  if (!kit) return best;
  Physics2D& physics = world().Service<Physics2D>();
  const uint32_t mask = kit->LayerCollision | kit->OneWayCollisionDown;
  const Vector2 down = -transform().up();
  const float skin = kit->SkinWidthWorld(KitSide::Bottom);
  for (int i = 0; i < kit->CheckPointCount(KitSide::Bottom); ++i) {
    Vector2 from = kit->CheckPoint(KitSide::Bottom, i);
    float travelled = 0;
    // Trigger areas are seen by rays but are not ground: look past them.
    for (int skip = 0; skip < kMaxTriggerSkips; ++skip) {
      RaycastHit2D hit;
      if (!physics.Raycast(from, down, Physics2D::kLongestRay, hit, mask)) break;
      if (!hit.collider->isTrigger() && hit.collider->gameObject().layer() != gameObject().layer()) {
        best = std::min(best, travelled + hit.distance - skin);
        break;
      }
      // With a trigger at 0.3, a floor 0.5 beyond it and a skin of 0.1, travelled becomes 0.3001,
      // the second ray hits at 0.4999 and the result is 0.7. The margin starts the next ray past
      // the surface just hit.
      travelled += hit.distance + kSnapMargin;
      from = hit.point + down * kSnapMargin;
    }
  }
  return best;
}

void PlatformCharacterController::OnKitSideCollision(const KitSideCollision& c) {
  if (c.impulse.y != 0 && c.contactCount > 0) {
    const Vector2 n = c.contacts[0].normal.Normalized();
    // Whole thousandths of a degree, so that level ground reads exactly 0.
    const float angle = std::round(std::acos(std::clamp(n.x, -1.0f, 1.0f)) / kDegToRad * 1000.0f) / 1000.0f;
    // A normal leaning left, n.x = -0.5, has an angle of 120 degrees and gives a slope of 30; a
    // level floor gives 90 - 90 = 0. Contacts with no vertical impulse leave the slope alone.
    m_slopeAngle = angle - 90.0f;
  }
  Vector3& v = m_platformPhysics.m_vel;
  if ((v.y < 0 && c.impulse.y > 0) || (v.y > 0 && c.impulse.y < 0)) v.y = 0;
  if ((v.x < 0 && c.impulse.x > 0) || (v.x > 0 && c.impulse.x < 0)) v.x = 0;
}

// ---- Ladders ----

Collider2D* PlatformCharacterController::LadderProbe(bool below, float factor) {
  KitRectCollider* kit = m_smartCollider.get();
  if (!kit || m_climbingLayers == 0) return nullptr;
  const KitSide side = below ? KitSide::Bottom : KitSide::Top;
  const Vector2 from = kit->CheckPoint(side, kit->CheckPointCount(side) / 2);
  const Vector2 dir = below ? -transform().up() : transform().up();
  const float length = below ? kit->SkinWidthWorld(KitSide::Bottom) * factor + kSnapMargin : kSnapMargin;
  const Vector2 to = from + dir * length;
  std::vector<Collider2D*> found;
  world().Service<Physics2D>().QueryAABB({std::min(from.x, to.x), std::min(from.y, to.y)},
                                         {std::max(from.x, to.x), std::max(from.y, to.y)}, found);
  for (Collider2D* c : found)
    if ((m_climbingLayers & (1u << c->gameObject().layer())) &&
        (c->OverlapPoint(to) || (!below && c->OverlapPoint(from))))
      return c;
  return nullptr;
}

void PlatformCharacterController::StartClimbing(Collider2D* ladder) {
  m_currentClimbingCollider = ladder;
  m_isClimbing = true;
  // The record is not integrated on a ladder, so old speed left here would come back when the
  // climb ends.
  m_platformPhysics.m_vel = {0, 0, 0};
  m_jumpingTimer = -1;
}

void PlatformCharacterController::StopClimbing() {
  // LadderStep also calls this on steps spent off a ladder; without the test the hero would sink
  // by kLeaveLadderDrop each time.
  if (!m_isClimbing && !m_currentClimbingCollider) return;
  m_isClimbing = false;
  m_currentClimbingCollider = nullptr;
  SetPosition(transform().position() + Vector3(-transform().up()) * kLeaveLadderDrop);
}

bool PlatformCharacterController::LadderStep(float dt) {
  if (m_climbingLayers == 0) return false;
  using A = eControllerActions;
  KitRectCollider* kit = m_smartCollider.get();
  float h = (Has(A::Right) ? m_horSpeedScale : 0) - (Has(A::Left) ? m_horSpeedScale : 0);
  const float v = (Has(A::Up) ? m_verSpeedScale : 0) - (Has(A::Down) ? m_verSpeedScale : 0);

  if (m_isClimbing) {
    if (Has(A::Jump) || Has(A::PlatformDropDown)) {
      m_isClimbing = false;
      m_currentClimbingCollider = nullptr;
      // Claims ground so that Step, which runs on when this returns false, accepts the jump or
      // drop in this same step; StartClimbing has already set the jump timer to -1.
      m_isGrounded = true;
      return false;
    }
    Collider2D* ladder = m_currentClimbingCollider.get();
    Vector2 lo, hi;
    if (dynamic_cast<BoxCollider2D*>(ladder) && ladder->bounds(lo, hi) && kit &&
        hi.x - lo.x < m_ladderWidthFactor * kit->Size.x * std::fabs(transform().lossyScale().x)) {
      // With a factor of 2 and a hero 1 wide, a ladder 1.5 wide counts as narrow: sideways input
      // is ignored and each step halves the distance to its middle, 0.4 to 0.2 to 0.1.
      h = 0;
      Vector3 p = transform().position();
      p.x += ((lo.x + hi.x) / 2 - p.x) * 0.5f;
      SetPosition(p);
    }
    if (std::sqrt(h * h + v * v) > kClimbDeadZone) {
      const float r = transform().rotation() * kDegToRad;
      const Vector3 move{h * std::cos(r) - v * std::sin(r), h * std::sin(r) + v * std::cos(r), 0};
      SetPosition(transform().position() + move * (m_climbingSpeed * dt));
    }
    m_isGrounded = kit && kit->enabled() && kit->SkinTouches(KitSide::Bottom);
  }

  Collider2D* below = LadderProbe(true, 1.1f);
  Collider2D* above = LadderProbe(false, 0);
  if (v < -kClimbChoice && !m_currentClimbingCollider) {
    if (below && kit) {
      kit->Teleport(transform().position() +
                    Vector3(-transform().up()) * (kit->SkinWidthWorld(KitSide::Bottom) * 1.1f));
      m_platformPhysics.m_pos = transform().position();
      StartClimbing(below);
    } else {
      StopClimbing();
    }
  } else if (v > kClimbChoice) {
    // At the top nothing is above any more, but the ladder below still holds the climb; it ends
    // once the feet reach ground or the lower probe finds none.
    if (above && !Has(A::Jump)) StartClimbing(above);
    else if (m_isGrounded || !below) StopClimbing();
  } else if (m_isGrounded) {
    StopClimbing();
  } else if (!below && !above) {
    StopClimbing();
  }
  return m_isClimbing;
}
