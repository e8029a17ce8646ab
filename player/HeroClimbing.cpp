#include "player/HeroClimbing.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/kit/KitRectCollider.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/RaycastHit2D.h"
#include "player/SmartPlatformController.h"

namespace {
constexpr float kMinLadderProbe = 0.001f;
using eState = SmartPlatformController::eState;
}  // namespace

HeroClimbing::HeroClimbing(SmartPlatformController& hero) : hero_(hero) { scratch_.reserve(16); }

void HeroClimbing::Step(float dt, float d, float v) {
  Transform& t = hero_.transform();
  KitRectCollider* kit = hero_.m_smartRectCollider.get();
  if (auto* ladder = dynamic_cast<BoxCollider2D*>(hero_.m_currentClimbingCollider.get()); ladder && kit) {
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
    hero_.m_nextState = eState::ClimbingIdle;
  } else {
    t.Translate(SmartPlatformController::Rotate(want, t.rotation()) * (hero_.ClimbingSpeed * dt));
    hero_.m_nextState = eState::Climbing;
  }
}

void HeroClimbing::Choose(float v) {
  if (hero_.ClimbingLayers == 0 && !hero_.m_isClimbing) return;  // no ladders on this map
  KitRectCollider* kit = hero_.m_smartRectCollider.get();
  Collider2D* below = Below(1.1f);
  Collider2D* above = Above();
  if (v < -0.5f && !hero_.m_currentClimbingCollider) {
    if (below && kit) {
      const Vector3 p = hero_.transform().position();
      const Vector2 down = hero_.transform().up() * (-kit->SkinWidthWorld(KitSide::Bottom) * 1.1f);
      kit->Teleport({p.x + down.x, p.y + down.y, p.z});
      hero_.m_currentClimbingCollider = below;
      Start();
    } else {
      Stop();
    }
  } else if (v > 0.5f) {
    if (above) {
      hero_.m_currentClimbingCollider = above;
      Start();
    } else if (kit && kit->SkinTouches(KitSide::Bottom)) {
      Stop();
    } else if (!below) {
      Stop();
    }
  } else if (hero_.m_isGrounded) {
    Stop();
  } else if (!below && !above) {
    Stop();
  }
}

void HeroClimbing::Start() {
  if (hero_.m_isClimbing) return;
  hero_.m_isClimbing = true;
  hero_.m_jumpSpeed = 0;
  if (Body2D* b = hero_.m_body2D.get()) {
    hero_.m_savedGravScale = b->gravityScale();
    b->setGravityScale(0);
    b->setVelocity({0, 0});
  }
}

void HeroClimbing::Stop() {
  if (!hero_.m_isClimbing) return;
  hero_.m_isClimbing = false;
  hero_.m_currentClimbingCollider = nullptr;
  if (Body2D* b = hero_.m_body2D.get()) b->setGravityScale(hero_.m_savedGravScale);
  hero_.transform().Translate(Vector3(hero_.transform().up()) * -0.001f);
}

Collider2D* HeroClimbing::Ray(bool below, float factor) {
  KitRectCollider* kit = hero_.m_smartRectCollider.get();
  if (!kit || hero_.ClimbingLayers == 0) return nullptr;
  Transform& t = hero_.transform();
  const KitSide side = below ? KitSide::Bottom : KitSide::Top;
  const int n = kit->CheckPointCount(side);
  const Vector2 from = kit->CheckPoint(side, std::min(n - 1, (n + 1) / 2));
  const float scale = std::fabs(t.lossyScale().y);
  // At the hero's scale the head's probe would be far shorter than a float step at level
  // coordinates; it reaches at least the kit's contact distance.
  const float length = std::max(kMinLadderProbe,
                                below ? (kit->SkinBottomWidth * factor + 0.0001f) * scale : 0.0001f * scale);
  const Vector2 dir = below ? -t.up() : t.up();
  const Vector2 to = from + dir * length;
  // A ray does not report a ladder it starts inside of. At the head that is the usual case, so a
  // ladder holding either end of the probe counts; under the feet only one holding its far end,
  // below the feet: a ladder that reaches the ground is not "below" a hero standing at its foot.
  Physics2D& physics = hero_.world().Service<Physics2D>();
  const uint32_t layers = hero_.ClimbingLayers;
  scratch_.clear();
  physics.QueryAABB({std::min(from.x, to.x), std::min(from.y, to.y)}, {std::max(from.x, to.x), std::max(from.y, to.y)},
                    scratch_);
  for (Collider2D* c : scratch_)
    if ((layers & (1u << c->gameObject().layer())) && (c->OverlapPoint(to) || (!below && c->OverlapPoint(from))))
      return c;
  RaycastHit2D hit;
  if (!physics.Raycast(from, dir, length, hit, layers)) return nullptr;
  return hit.collider;
}

Collider2D* HeroClimbing::Below(float factor) { return Ray(true, factor); }
Collider2D* HeroClimbing::Above() { return Ray(false, 0); }
