/*
 * Moves a box through the world by casting rays from just inside its sides, and tells components
 * what it met. Resolve compares the transform with where the last step left it, takes the
 * difference as the wanted movement, and gathers nearby colliders into the kit's shared lists.
 * SolveAxis then runs across and up-down, with CastSide measuring the gap at each side and
 * limiting the move. The result is written to the transform and body before Report calls the
 * handlers, which read the contacts stored by SolveAxis. Those lists are refilled by each Resolve,
 * so nothing in them outlasts a step.
 */
#include "engine/kit/KitRectCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/kit/CollisionKit.h"
#include "engine/kit/KitReports.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Receivers.h"

namespace {
// Stands for "this ray met nothing". As a gap it puts no limit on a move and can never count as
// touching.
constexpr float kInf = std::numeric_limits<float>::infinity();
// A side this close to a solid touches it (world units; a tile is 0.16).
constexpr float kContactEps = 0.001f;
// Corrections below this are float noise: a resting collider keeps its exact position.
constexpr float kRestEps = 1e-5f;
// Solids pressing from both sides by more than this leave the collider stuck.
constexpr float kStuckEps = 0.0005f;

enum Kind : uint8_t { kTrigger, kSolid, kOneWay };

int Index(KitSide s) { return static_cast<int>(s); }
// Walls come before floor and ceiling. The order decides which contact is listed first and which
// side speaks for a solid touched by several.
constexpr KitSide kReportOrder[4] = {KitSide::Left, KitSide::Right, KitSide::Bottom, KitSide::Top};
}  // namespace

// The box's shape in world units, worked out once per Resolve. The passes shift only the centre
// they are given, so it stays valid while the box moves. The arrays are indexed by KitSide.
struct KitRectCollider::Geometry {
  Vector2 center;  // box centre where the transform is now
  Vector2 ax, ay;  // the collider's right and up in world space, mirrored by the scale's sign
  float hx = 0, hy = 0;
  std::array<float, 4> skin{};
  std::array<float, 4> off{};
  std::array<int, 4> count{};

  Vector2 Out(KitSide s) const {
    switch (s) {
      case KitSide::Left: return -ax;
      case KitSide::Right: return ax;
      case KitSide::Top: return ay;
      default: return -ay;
    }
  }
  bool Vertical(KitSide s) const { return s == KitSide::Left || s == KitSide::Right; }
  // The first ray's origin, and the step from one ray's origin to the next.
  void Rays(KitSide s, Vector2 c, Vector2& first, Vector2& step) const {
    // Rays span the side between the skins of its two neighbours, so a wall ray does not start
    // within the floor's skin. With a half height of 0.16, skins of 0.02 and three rays, they
    // start at -0.14, 0 and 0.14.
    float lo, hi, half;
    Vector2 along;
    if (Vertical(s)) {
      lo = -hy + skin[Index(KitSide::Bottom)];
      hi = hy - skin[Index(KitSide::Top)];
      half = hx;
      along = ay;
    } else {
      lo = -hx + skin[Index(KitSide::Left)];
      hi = hx - skin[Index(KitSide::Right)];
      half = hy;
      along = ax;
    }
    if (hi < lo) lo = hi = 0.5f * (lo + hi);
    // The offset cuts from the lower or left end: 0.5 leaves the rays only the upper or right half
    // of the span.
    lo += (hi - lo) * off[Index(s)];
    const int n = count[Index(s)];
    const Vector2 base = c + Out(s) * (half - skin[Index(s)]);
    // A single ray goes in the middle of the span; the spacing below would divide by zero for it.
    if (n == 1) {
      first = base + along * (0.5f * (lo + hi));
      step = {};
    } else {
      first = base + along * lo;
      step = along * ((hi - lo) / static_cast<float>(n - 1));
    }
  }
  Vector2 Origin(KitSide s, Vector2 c, int i) const {
    Vector2 first, step;
    Rays(s, c, first, step);
    return first + step * static_cast<float>(i);
  }
};

// What the rays of one side found. A ray that hit no solid has a null solid and an infinite gap,
// and its point and normal must not be read.
struct KitRectCollider::SidePass {
  int n = 0;
  float limit = kInf;  // the smallest gap: how far the side may move out
  std::array<float, kMaxCheckPoints> gap;
  std::array<Collider2D*, kMaxCheckPoints> solid;
  std::array<Vector2, kMaxCheckPoints> point;
  std::array<Vector2, kMaxCheckPoints> normal;
};

KitRectCollider::Geometry KitRectCollider::MakeGeometry() const {
  const Transform& t = transform();
  Geometry g;
  Vector3 s = t.lossyScale();
  g.ax = t.right() * (s.x < 0 ? -1.0f : 1.0f);
  g.ay = t.up() * (s.y < 0 ? -1.0f : 1.0f);
  // Sizes are taken without sign because a mirrored scale is already in the axes; a negative half
  // size would turn the sides inside out.
  g.hx = std::fabs(Size.x * s.x) * 0.5f;
  g.hy = std::fabs(Size.y * s.y) * 0.5f;
  g.center = t.TransformPoint({Offset.x, Offset.y, 0}).xy();
  // At most 0.9 of the half size, so each ray starts on its own side of the centre. Two opposite
  // skins cover at most 1.8 of the 2 half sizes, which leaves a span for the neighbouring rays.
  auto skin = [](float w, float scale, float half) { return std::clamp(std::fabs(w * scale), 0.0f, 0.9f * half); };
  g.skin[Index(KitSide::Left)] = skin(SkinLeftWidth, s.x, g.hx);
  g.skin[Index(KitSide::Right)] = skin(SkinRightWidth, s.x, g.hx);
  g.skin[Index(KitSide::Top)] = skin(SkinTopWidth, s.y, g.hy);
  g.skin[Index(KitSide::Bottom)] = skin(SkinBottomWidth, s.y, g.hy);
  // Read back through Index(side), so this list must follow the numeric order of KitSide.
  g.off = {std::clamp(SkinLeftOff01, 0.0f, 1.0f), std::clamp(SkinRightOff01, 0.0f, 1.0f),
           std::clamp(SkinTopOff01, 0.0f, 1.0f), std::clamp(SkinBottomOff01, 0.0f, 1.0f)};
  for (KitSide side : kReportOrder) g.count[Index(side)] = CheckPointCount(side);
  return g;
}

void KitRectCollider::OnEnable() {
  CollisionKit& kit = world().Service<CollisionKit>();
  // The serial is taken once and kept when the collider is switched off and on, so its place among
  // the kit's colliders does not change.
  if (serial_ == 0) serial_ = kit.physics().NextSerial();
  // Makes the next Resolve start from the current position, so that movement made while disabled
  // is not swept as one long step.
  hasLast_ = false;
  ground_ = nullptr;
  ClearContacts();
  kit.Add(this);
}

void KitRectCollider::OnDisable() {
  if (CollisionKit* kit = world().FindService<CollisionKit>()) kit->Remove(this);
  ClearContacts();
  ground_ = nullptr;
  relativeVelocity_ = {};
}

void KitRectCollider::ClearContacts() {
  for (auto& side : touch_) side.fill(0);
  sideTouch_.fill(false);
  for (auto& r : touched_) r = nullptr;
  stuckH_ = stuckV_ = false;
}

Body2D* KitRectCollider::body() const { return gameObject().GetComponent<Body2D>(); }

int KitRectCollider::CheckPointCount(KitSide side) const {
  int n = side == KitSide::Left    ? LeftCheckPoints
          : side == KitSide::Right ? RightCheckPoints
          : side == KitSide::Top   ? TopCheckPoints
                                   : BottomCheckPoints;
  // Keeps at least one ray per side and never more than the fixed arrays of a SidePass can hold.
  return std::clamp(n, 1, kMaxCheckPoints);
}

bool KitRectCollider::SkinTouches(KitSide side) const { return sideTouch_[static_cast<size_t>(Index(side))]; }

// Answers from the last Resolve. A ray number outside the count used then reads as not touching.
bool KitRectCollider::SkinRayTouches(KitSide side, int ray) const {
  size_t s = static_cast<size_t>(Index(side));
  return ray >= 0 && ray < rays_[s] && touch_[s][static_cast<size_t>(ray)] != 0;
}

// Worked out from the transform as it is now, so after a move it can differ from where the last
// step cast its rays. The ray number is clamped to the side's range.
Vector2 KitRectCollider::CheckPoint(KitSide side, int ray) const {
  Geometry g = MakeGeometry();
  return g.Origin(side, g.center, std::clamp(ray, 0, g.count[Index(side)] - 1));
}

Vector2 KitRectCollider::SideDirection(KitSide side) const { return MakeGeometry().Out(side); }

float KitRectCollider::SkinWidth(KitSide side) const {
  switch (side) {
    case KitSide::Left: return SkinLeftWidth;
    case KitSide::Right: return SkinRightWidth;
    case KitSide::Top: return SkinTopWidth;
    default: return SkinBottomWidth;
  }
}

float KitRectCollider::SkinWidthWorld(KitSide side) const { return MakeGeometry().skin[Index(side)]; }

Collider2D* KitRectCollider::TouchedCollider(KitSide side) const {
  return touched_[static_cast<size_t>(Index(side))].get();
}

// Moves without sweeping. The new place becomes the last position, so the next Resolve sees no
// movement, and the ground is dropped so that the old platform does not carry the collider from
// here.
void KitRectCollider::Teleport(Vector3 position) {
  transform().setPosition(position);
  if (Body2D* b = body()) b->SnapToTransform();
  lastPos_ = transform().position().xy();
  hasLast_ = true;
  ground_ = nullptr;
}

// Casts one side's rays outwards and notes each one's gap, which is the hit distance less the
// skin. With a skin of 0.02, a hit at 0.05 leaves a gap of 0.03 to move into; a hit at 0.015 gives
// -0.005, meaning the side is already that deep in the solid.
void KitRectCollider::CastSide(KitSide side, Vector2 center, float travel, const Geometry& g, CollisionKit& kit,
                               SidePass& out) {
  const int si = Index(side);
  const Vector2 dir = g.Out(side);
  const float skin = g.skin[si];
  // The extra contact distance lets a side that is not moving still find the solid it rests
  // against.
  const float length = skin + travel + kContactEps;
  const bool bottom = side == KitSide::Bottom;
  const bool wallSide = g.Vertical(side);
  out.n = g.count[si];
  out.limit = kInf;
  // Only what lies in the band these rays sweep; most sides meet nothing, or just the ground.
  Vector2 first, step;
  g.Rays(side, center, first, step);
  {
    // The box around the first and last ray and their ends holds the rays between them too. The
    // list keeps indices, because a candidate's kind and bounds are looked up under the same
    // number.
    const Vector2 a = first, b = first + step * static_cast<float>(out.n - 1);
    const Vector2 reach = dir * length;
    Vector2 lo{std::min({a.x, b.x, a.x + reach.x, b.x + reach.x}), std::min({a.y, b.y, a.y + reach.y, b.y + reach.y})};
    Vector2 hi{std::max({a.x, b.x, a.x + reach.x, b.x + reach.x}), std::max({a.y, b.y, a.y + reach.y, b.y + reach.y})};
    kit.near.clear();
    for (size_t k = 0; k < kit.candidates.size(); ++k)
      if (kit.boxLo[k].x <= hi.x && kit.boxHi[k].x >= lo.x && kit.boxLo[k].y <= hi.y && kit.boxHi[k].y >= lo.y)
        kit.near.push_back(static_cast<uint32_t>(k));
  }
  if (kit.near.empty()) {
    for (int i = 0; i < out.n; ++i) {
      out.gap[static_cast<size_t>(i)] = kInf;
      out.solid[static_cast<size_t>(i)] = nullptr;
    }
    return;
  }
  for (int i = 0; i < out.n; ++i) {
    const Vector2 origin = first + step * static_cast<float>(i);
    const Vector2 end = origin + dir * length;
    const Vector2 lo{std::min(origin.x, end.x), std::min(origin.y, end.y)};
    const Vector2 hi{std::max(origin.x, end.x), std::max(origin.y, end.y)};
    // Triggers of earlier rays lie before this mark and are left alone when this ray's own are
    // trimmed below.
    const size_t rayMark = kit.triggers.size();
    float best = kInf;
    Collider2D* hit = nullptr;
    Vector2 hitNormal;
    for (uint32_t k : kit.near) {
      if (kit.boxLo[k].x > hi.x || kit.boxHi[k].x < lo.x || kit.boxLo[k].y > hi.y || kit.boxHi[k].y < lo.y) continue;
      Collider2D* c = kit.candidates[k];
      float dist;
      Vector2 n;
      if (!c->RayCast(origin, dir, length, dist, n)) continue;
      const uint8_t kind = kit.kinds[k];
      // A trigger is noted but does not stop the ray, which goes on looking for a solid.
      if (kind == kTrigger) {
        kit.triggers.push_back({c, dist - skin, origin + dir * dist, n, si});
        continue;
      }
      // One-way floors hold the bottom only, and only when met from above.
      if (kind == kOneWay && (!bottom || n.Dot(g.ay) <= SlopeThreshold)) continue;
      // A side ray meeting ground or ceiling leaves it to the up-down pass (slopes, steps).
      if (wallSide && std::fabs(n.Dot(g.ay)) > SlopeThreshold) continue;
      if (dist < best) {
        best = dist;
        hit = c;
        hitNormal = n;
      }
    }
    if (best < kInf) {
      // Triggers behind the solid this ray stops at are out of its reach.
      size_t keep = rayMark;
      for (size_t t = rayMark; t < kit.triggers.size(); ++t)
        if (kit.triggers[t].gap <= best - skin) kit.triggers[keep++] = kit.triggers[t];
      kit.triggers.resize(keep);
    }
    const size_t ri = static_cast<size_t>(i);
    out.gap[ri] = best < kInf ? best - skin : kInf;
    out.solid[ri] = hit;
    out.point[ri] = origin + dir * best;
    out.normal[ri] = hitNormal;
    out.limit = std::min(out.limit, out.gap[ri]);
  }
}

// Finds how far the box may move along one axis. Both sides are cast even though movement goes one
// way, because the other side may overlap something and need pushing out. With 0.05 wanted and a
// right gap of 0.03, the box moves 0.03.
void KitRectCollider::SolveAxis(bool horizontal, Vector2 center, float wanted, const Geometry& g, CollisionKit& kit,
                                float& solved, bool& stuck) {
  const KitSide plus = horizontal ? KitSide::Right : KitSide::Top;
  const KitSide minus = horizontal ? KitSide::Left : KitSide::Bottom;
  const size_t triggerMark = kit.triggers.size();
  SidePass p, m;
  CastSide(plus, center, std::max(wanted, 0.0f), g, kit, p);
  CastSide(minus, center, std::max(-wanted, 0.0f), g, kit, m);

  // The side may move out by its smallest gap; a negative gap pushes it back in.
  const float low = -m.limit, high = p.limit;
  float move;
  // Both sides are pressed by more than there is room for, so the box settles in the middle. With
  // gaps of -0.01 on the left and -0.004 on the right, low is 0.01 and high -0.004; it moves 0.003
  // and, 0.014 being over the limit, counts as stuck.
  if (low > high) {
    move = 0.5f * (low + high);
    stuck = low - high > kStuckEps;
  } else {
    move = std::clamp(wanted, low, high);
    stuck = false;
  }
  // Only corrections are rounded away; a tiny move that was asked for and allowed goes through.
  if (move != wanted && std::fabs(move) < kRestEps) move = 0;
  solved = move;

  // Stores the contacts of one side as they are after the move. Its last argument is the move
  // measured outwards from that side, hence the changed sign for the minus side.
  auto record = [&](KitSide side, const SidePass& pass, float along) {
    const size_t s = static_cast<size_t>(Index(side));
    rays_[s] = pass.n;
    sideTouch_[s] = false;
    float nearest = kInf;
    int at = -1;
    for (int i = 0; i < pass.n; ++i) {
      const size_t ri = static_cast<size_t>(i);
      const float left = pass.gap[ri] - along;  // what remains between side and solid after the move
      const bool touching = left <= kContactEps;
      touch_[s][ri] = touching;
      // Of several touching rays, the one with the least room left supplies the side's collider,
      // point and normal.
      if (touching && left < nearest) {
        nearest = left;
        at = i;
      }
    }
    if (at >= 0) {
      const size_t ai = static_cast<size_t>(at);
      sideTouch_[s] = true;
      if (touched_[s].get() != pass.solid[ai]) touched_[s] = pass.solid[ai];
      touchPoint_[s] = pass.point[ai];
      touchNormal_[s] = pass.normal[ai];
    } else if (touched_[s]) {
      touched_[s] = nullptr;
    }
  };
  record(plus, p, move);
  record(minus, m, -move);

  // Triggers count only as far as the side really went.
  size_t keep = triggerMark;
  for (size_t t = triggerMark; t < kit.triggers.size(); ++t) {
    const CollisionKit::Touch& touch = kit.triggers[t];
    const float along = touch.side == Index(plus) ? move : -move;
    if (touch.gap <= along + kContactEps) kit.triggers[keep++] = touch;
  }
  kit.triggers.resize(keep);
}

// One physics step for this collider. The order matters: carry, gather, across, up-down, write
// back, remember the ground, and only then report, so handlers see a finished step.
void KitRectCollider::Resolve(float dt, CollisionKit& kit) {
  Transform& t = transform();
  const Vector3 pos3 = t.position();
  const Vector2 pos = pos3.xy();
  if (!hasLast_) {
    lastPos_ = pos;
    hasLast_ = true;
  }
  Body2D* b = body();
  if (b) {
    // The kit moves this body; Box2D must neither turn it nor let it fall asleep.
    if (b->sleepingAllowed()) b->setSleepingAllowed(false);
    if (!b->freezeRotation()) b->setFreezeRotation(true);
  }

  // A platform under the collider carries it along before its own movement is swept.
  Vector2 carry;
  // The ground's shift since the last Resolve. If the platform went 0.02 to the right, the sweep
  // starts 0.02 further right. The carry itself is not swept; any overlap it causes is pushed out
  // by the solve.
  if (Collider2D* g = ground_.get(); g && g->hasFixture()) carry = g->BodyOrigin() - groundOrigin_;
  Vector2 wanted = pos - lastPos_;
  Vector2 start = lastPos_ + carry;
  // A jump this long counts as being placed there: nothing is swept on the way, but overlaps at
  // the new spot are still solved.
  if (wanted.Length() > kTeleportDistance || carry.Length() > kTeleportDistance) {
    start = pos;
    wanted = {};
    carry = {};
  }

  const Geometry g = MakeGeometry();
  // The box centre may lie off the transform's position; the difference is kept while the start is
  // moved back.
  const Vector2 c0 = start + (g.center - pos);
  // Half the size of the upright box around the possibly turned one, widened so that solids within
  // contact distance are gathered too.
  const Vector2 ext{std::fabs(g.ax.x) * g.hx + std::fabs(g.ay.x) * g.hy + 2 * kContactEps,
                    std::fabs(g.ax.y) * g.hx + std::fabs(g.ay.y) * g.hy + 2 * kContactEps};
  const Vector2 c1 = c0 + wanted;
  kit.candidates.clear();
  const Vector2 lo{std::min(c0.x, c1.x) - ext.x, std::min(c0.y, c1.y) - ext.y};
  const Vector2 hi{std::max(c0.x, c1.x) + ext.x, std::max(c0.y, c1.y) + ext.y};
  // Usually the body's own trigger box already has Box2D's broadphase watching around it.
  if (!b || !kit.physics().NeighboursOf(*b, lo, hi, LayerCollision | OneWayCollisionDown, kit.candidates))
    kit.physics().QueryAABB(lo, hi, kit.candidates);
  // Keep what this collider deals with: not itself, not its own body, only its layers.
  kit.kinds.clear();
  kit.boxLo.clear();
  kit.boxHi.clear();
  size_t keep = 0;
  for (Collider2D* c : kit.candidates) {
    if (&c->gameObject() == &gameObject() || (b && c->attachedBody() == b)) continue;
    const uint32_t bit = 1u << c->gameObject().layer();
    uint8_t kind;
    // Triggers answer to LayerCollision alone. A solid whose layer is in both masks counts as
    // fully solid, since that mask is tested first.
    if (c->isTrigger()) {
      if (!(LayerCollision & bit)) continue;
      kind = kTrigger;
    } else if (LayerCollision & bit) {
      kind = kSolid;
    } else if (OneWayCollisionDown & bit) {
      kind = kOneWay;
    } else {
      continue;
    }
    Vector2 lo, hi;
    if (!c->bounds(lo, hi)) continue;
    const Vector2 pad{1e-4f, 1e-4f};  // edges met exactly must stay in
    // Packs the kept candidates to the front while the other lists grow in step, so one index fits
    // all four.
    kit.candidates[keep++] = c;
    kit.kinds.push_back(kind);
    kit.boxLo.push_back(lo - pad);
    kit.boxHi.push_back(hi + pad);
  }
  kit.candidates.resize(keep);
  kit.triggers.clear();

  // Across first, at the height it started from; then up or down from where that left it.
  float mx = 0, my = 0;
  SolveAxis(true, c0, wanted.Dot(g.ax), g, kit, mx, stuckH_);
  SolveAxis(false, c0 + g.ax * mx, wanted.Dot(g.ay), g, kit, my, stuckV_);
  const Vector2 solved = start + g.ax * mx + g.ay * my;
  // What the solids changed about the wanted movement: 0.05 wanted and 0.03 made gives -0.02. It
  // is zero when nothing was in the way.
  const Vector2 impulse = solved - (start + wanted);

  if (solved != pos) {
    t.setPosition({solved.x, solved.y, pos3.z});
    if (b) b->SnapToTransform();
  }
  if (b && b->bodyType() == BodyType2D::Dynamic) {
    // Speed into a side that touches is spent on it, so gravity does not pile up while resting.
    Vector2 v = b->velocity();
    const float vx = v.Dot(g.ax), vy = v.Dot(g.ay);
    bool changed = false;
    if ((vx < 0 && SkinTouches(KitSide::Left)) || (vx > 0 && SkinTouches(KitSide::Right))) {
      v -= g.ax * vx;
      changed = true;
    }
    if ((vy < 0 && SkinTouches(KitSide::Bottom)) || (vy > 0 && SkinTouches(KitSide::Top))) {
      v -= g.ay * vy;
      changed = true;
    }
    if (changed) b->setVelocity(v);
  }

  // The relative velocity leaves out what the platform added, while the displacement below
  // includes it, and any teleport as well.
  relativeVelocity_ = dt > 0 ? (solved - start) / dt : Vector2{};
  lastDisplacement_ = solved - lastPos_;
  // Remembers what the bottom rests on and where it stands now, so the next step can tell how far
  // it moved. Leaving the ground ends the carry.
  Collider2D* under = SkinTouches(KitSide::Bottom) ? TouchedCollider(KitSide::Bottom) : nullptr;
  if (ground_.get() != under) ground_ = under;
  if (under) groundOrigin_ = under->BodyOrigin();

  const Vector2 wantedVelocity = dt > 0 ? (start + wanted - lastPos_) / dt : Vector2{};
  // A handler may destroy this collider. After each round of calls the token is checked, and once
  // it has expired no member may be touched.
  std::weak_ptr<const char> self = LifeToken();
  Report(self, impulse, wantedVelocity, kit);
  // A handler may have moved it (undoing a correction, say); the next step starts from there.
  if (!self.expired()) lastPos_ = transform().position().xy();
}

// Tells components about the step in a fixed order: side collision, smart collision, trigger
// stays, then collision stays. It stops as soon as the collider itself is gone.
void KitRectCollider::Report(const std::weak_ptr<const char>& self, Vector2 impulse, Vector2 wantedVelocity,
                             CollisionKit& kit) {
  GameObject& me = gameObject();
  Body2D* myBody = body();
  const bool corrected = std::fabs(impulse.x) > kRestEps || std::fabs(impulse.y) > kRestEps;

  if (corrected) {
    KitSideCollision side;
    side.collider = this;
    side.impulse = impulse;
    for (KitSide s : kReportOrder) {
      const size_t si = static_cast<size_t>(Index(s));
      if (Collider2D* c = touched_[si].get())
        side.contacts[static_cast<size_t>(side.contactCount++)] = {c, touchPoint_[si], touchNormal_[si]};
    }
    if (side.contactCount > 0) side.gameObject = &side.contacts[0].collider->gameObject();
    ForEachLiveComponent(me, [&](Component& c) { c.OnKitSideCollision(side); });
    if (self.expired()) return;
  }
  // Being stuck is reported even without a correction, since equal pressure from both sides moves
  // the box nowhere.
  if (corrected || stuckH_ || stuckV_) {
    KitSmartCollision smart{this, lastDisplacement_, stuckH_, stuckV_};
    ForEachLiveComponent(me, [&](Component& c) { c.OnKitSmartCollision(smart); });
    if (self.expired()) return;
  }

  // One trigger stay per touched trigger, with the ray that met it first.
  auto& touches = kit.triggers;
  size_t unique = 0;
  // Merges in place, keeping the smallest gap per trigger: three rays meeting one trigger at 0.01,
  // 0.004 and 0.02 leave the single entry with 0.004.
  for (size_t i = 0; i < touches.size(); ++i) {
    size_t j = 0;
    while (j < unique && touches[j].collider != touches[i].collider) ++j;
    if (j == unique) touches[unique++] = touches[i];
    else if (touches[i].gap < touches[j].gap) touches[j] = touches[i];
  }
  touches.resize(unique);
  kit.held.clear();
  for (const auto& touch : touches) kit.held.emplace_back(touch.collider);
  for (size_t i = 0; i < touches.size(); ++i) {
    // Asked anew for each trigger, because the handlers of an earlier one may have removed it.
    Collider2D* trigger = kit.held[i].get();
    if (!trigger || !trigger->hasFixture()) continue;
    KitTriggerHit hit{touches[i].normal, this, myBody, trigger, touches[i].point};
    ForEachReceiver(*trigger, [&](Component& c) { c.OnKitTriggerStay(hit); });
    if (self.expired()) return;
  }

  // Collision stay on both sides of every solid the sides touch.
  for (size_t i = 0; i < 4; ++i) {
    const size_t si = static_cast<size_t>(Index(kReportOrder[i]));
    Collider2D* solid = touched_[si].get();
    if (!solid || !solid->hasFixture()) continue;
    bool seen = false;
    // A solid touched by two sides is reported once, with the point and normal of the side that
    // comes first in the report order.
    for (size_t j = 0; j < i; ++j) seen = seen || touched_[static_cast<size_t>(Index(kReportOrder[j]))].get() == solid;
    if (seen) continue;
    const Vector2 point = touchPoint_[si], normal = touchNormal_[si];
    const Vector2 otherVelocity = solid->VelocityAt(point);
    // Each party gets the other's view of the speed: with the collider at 1 and the solid at 0.25
    // along an axis, the solid's side hears 0.75 and the collider's side -0.75.
    KitCollision onSolid{&me, myBody, solid, this, wantedVelocity - otherVelocity, point, normal};
    ForEachReceiver(*solid, [&](Component& c) { c.OnKitCollisionStay(onSolid); });
    if (self.expired()) return;
    // Read again because the solid's handlers may have destroyed it or cleared this collider's
    // contacts.
    solid = touched_[si].get();
    if (!solid) continue;
    KitCollision onKit{
        &solid->gameObject(), solid->attachedBody(), solid, this, otherVelocity - wantedVelocity, point, normal};
    ForEachLiveComponent(me, [&](Component& c) { c.OnKitCollisionStay(onKit); });
    if (self.expired()) return;
  }
}
