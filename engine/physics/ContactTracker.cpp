/*
 * Turns the fixtures of the physics world into enter, stay and exit calls on components. Box2D
 * calls ShouldCollide and PreSolve while it steps; Update then gathers the touching pairs in
 * current_, sorts them and merges them with active_, the pairs of the update before, to see what
 * began and what ended. Events hold the colliders through Ref, because a handler may destroy
 * objects while reports are still going out. EndContactsOf takes pairs out of active_ between
 * updates, so that no raw pointer to a departing collider stays there.
 */
#include "engine/physics/ContactTracker.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/physics/B2Convert.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Receivers.h"

namespace {
Collider2D* ColliderOf(const b2Fixture* f) {
  // Null for a fixture that carries no collider, so callers test the result. The const is cast
  // away only to reach GetUserData.
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

class Gather : public b2QueryCallback {
 public:
  explicit Gather(std::vector<b2Fixture*>& out) : out_(out) {}
  bool ReportFixture(b2Fixture* fixture) override {
    out_.push_back(fixture);
    // True keeps the query going; false would end it at the first fixture.
    return true;
  }

 private:
  std::vector<b2Fixture*>& out_;
};

// A box whose sides run along the world axes: its bounds are its shape.
bool AxisAlignedBox(const b2Fixture* f) {
  if (f->GetType() != b2Shape::e_polygon) return false;
  const auto* p = static_cast<const b2PolygonShape*>(f->GetShape());
  if (p->m_count != 4) return false;
  // Four corners alone could be a trapezoid, so each normal is turned into world space and must
  // have one component near zero. A box turned by 90 degrees passes; at 45 degrees its normals are
  // about (0.71, 0.71) and it fails.
  const b2Rot& q = f->GetBody()->GetTransform().q;
  for (int i = 0; i < 4; ++i) {
    b2Vec2 n = b2Mul(q, p->m_normals[i]);
    if (std::fabs(n.x) > 1e-6f && std::fabs(n.y) > 1e-6f) return false;
  }
  return true;
}

// Shapes overlap or touch. Polygons carry a Box2D skin radius that would make a trigger reach
// about a centimetre past its edges, so it is left out here.
bool Overlap(const b2Fixture* fa, const b2Fixture* fb) {
  // Holds only after the caller has tested ExactBounds of both: called alone, this would report
  // two distant upright boxes as touching.
  if (AxisAlignedBox(fa) && AxisAlignedBox(fb)) return true;  // the bounds test said so already
  b2DistanceInput in;
  in.proxyA.Set(fa->GetShape(), 0);
  in.proxyB.Set(fb->GetShape(), 0);
  // Set copied the shape's radius. For a circle that is its real size and has to stay; only the
  // polygon skin is dropped.
  if (fa->GetType() == b2Shape::e_polygon) in.proxyA.m_radius = 0;
  if (fb->GetType() == b2Shape::e_polygon) in.proxyB.m_radius = 0;
  in.transformA = fa->GetBody()->GetTransform();
  in.transformB = fb->GetBody()->GetTransform();
  in.useRadii = true;
  b2SimplexCache cache;
  // b2Distance reads the cache as a starting guess, so it must be marked empty first.
  cache.count = 0;
  b2DistanceOutput out;
  b2Distance(&out, &cache, &in);
  return out.distance < 10.0f * b2_epsilon;
}

// Bounds of the shape where its body is, without Box2D's polygon skin.
b2AABB ExactBounds(const b2Fixture* f) {
  b2AABB box;
  f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), 0);
  if (f->GetType() == b2Shape::e_polygon) {
    // ComputeAABB grew the box by the radius on every side. With a radius of 0.01, a box one unit
    // wide around 0 comes back as -0.51 to 0.51 and is cut to -0.5 to 0.5.
    const float r = f->GetShape()->m_radius;
    box.lowerBound += b2Vec2(r, r);
    box.upperBound -= b2Vec2(r, r);
  }
  return box;
}

// The trigger flag is part of the key, so a solid pair and a trigger pair of the same two
// colliders are different entries, the solid one first.
bool KeyLess(const auto& x, const auto& y) {
  if (x.sa != y.sa) return x.sa < y.sa;
  if (x.sb != y.sb) return x.sb < y.sb;
  return x.trigger < y.trigger;
}

}  // namespace

ContactTracker::ContactTracker(Physics2D& physics) : physics_(physics) {}

bool ContactTracker::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  const Collider2D* a = ColliderOf(fa);
  const Collider2D* b = ColliderOf(fb);
  if (!a || !b) return true;
  // Box2D keeps contacts for trigger pairs too (never solved): its broadphase finds them, the
  // engine decides whether they touch.
  return physics_.LayersCollide(a->gameObject().layer(), b->gameObject().layer());
}

void ContactTracker::PreSolve(b2Contact* contact, const b2Manifold* oldManifold) {
  // Only the first step of a touch passes: no points before, some now. The velocity has to be read
  // here because the solver is about to change it, and afterwards the speed of the impact would be
  // lost.
  if (oldManifold->pointCount != 0 || contact->GetManifold()->pointCount == 0) return;
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  const b2Body* a = contact->GetFixtureA()->GetBody();
  const b2Body* b = contact->GetFixtureB()->GetBody();
  b2Vec2 rel = b->GetLinearVelocityFromWorldPoint(wm.points[0]) - a->GetLinearVelocityFromWorldPoint(wm.points[0]);
  fresh_.push_back({contact, FromB2(rel)});
}

void ContactTracker::AddPair(Collider2D* x, Collider2D* y, bool trigger) {
  Pair p;
  // The lower serial goes first whichever way the pair was found, so it has the same key in every
  // update.
  if (x->serial() > y->serial()) std::swap(x, y);
  p.sa = x->serial();
  p.sb = y->serial();
  p.a = x;
  p.b = y;
  p.trigger = trigger;
  current_.push_back(p);
}

void ContactTracker::FindKinematicTriggers(const std::vector<Collider2D*>& colliders) {
  // Box2D makes no contacts between bodies of which none is dynamic; those pairs are found here.
  b2World& world = physics_.b2world();
  for (Collider2D* c : colliders) {
    const b2Fixture* f = c->fixture();
    if (!f) continue;
    const b2Body* body = f->GetBody();
    // Only colliders on enabled kinematic bodies search, so two static ones are never paired.
    if (body->GetType() != b2_kinematicBody || !body->IsEnabled()) continue;
    b2AABB box = ExactBounds(f);
    found_.clear();
    Gather cb(found_);
    world.QueryAABB(&cb, box);
    for (const b2Fixture* g : found_) {
      const b2Body* other = g->GetBody();
      // Pairs with a dynamic body are left to FindContacts; taking them here too would list them
      // twice.
      if (g == f || other == body || other->GetType() == b2_dynamicBody) continue;
      Collider2D* o = ColliderOf(g);
      if (!o || (!c->isTrigger() && !o->isTrigger())) continue;
      // Two kinematic colliders: the earlier-made one reports the pair.
      if (other->GetType() == b2_kinematicBody && o->serial() < c->serial()) continue;
      // ShouldCollide is not asked for pairs found by a query, so the layer matrix is consulted
      // directly.
      if (!physics_.LayersCollide(c->gameObject().layer(), o->gameObject().layer())) continue;
      // The query goes by padded bounds and can return near misses; the exact bounds come first,
      // as Overlap requires.
      if (b2TestOverlap(box, ExactBounds(g)) && Overlap(f, g)) AddPair(c, o, true);
    }
  }
}

void ContactTracker::FindContacts() {
  for (b2Contact* k = physics_.b2world().GetContactList(); k; k = k->GetNext()) {
    const b2Fixture* fa = k->GetFixtureA();
    const b2Fixture* fb = k->GetFixtureB();
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b) continue;
    if (fa->IsSensor() || fb->IsSensor()) {
      // Box2D's touching flag is from before the step and its polygons carry a skin; the
      // engine tests the shapes where they are now.
      if (fa->GetBody()->IsEnabled() && fb->GetBody()->IsEnabled() && b2TestOverlap(ExactBounds(fa), ExactBounds(fb)) &&
          Overlap(fa, fb))
        AddPair(a, b, true);
      continue;
    }
    if (!k->IsTouching() || !k->IsEnabled()) continue;
    b2WorldManifold wm;
    k->GetWorldManifold(&wm);
    Pair p;
    p.trigger = false;
    p.pointCount = std::min(k->GetManifold()->pointCount, 2);
    for (int i = 0; i < p.pointCount; ++i) p.points[static_cast<size_t>(i)] = FromB2(wm.points[i]);
    p.normal = FromB2(wm.normal);
    // A touch that began in this step uses the velocity PreSolve saved; an older one gets the
    // present velocity at its first point.
    auto fresh = std::find_if(fresh_.begin(), fresh_.end(), [k](const Fresh& f) { return f.contact == k; });
    if (fresh != fresh_.end()) {
      p.relativeVelocity = fresh->relativeVelocity;
    } else {
      b2Vec2 at = p.pointCount > 0 ? wm.points[0] : fa->GetBody()->GetPosition();
      p.relativeVelocity = FromB2(fb->GetBody()->GetLinearVelocityFromWorldPoint(at) -
                                  fa->GetBody()->GetLinearVelocityFromWorldPoint(at));
    }
    // Reordering the colliders reverses the point of view, so both vectors change sign: a normal
    // (0, 1) from serial 7 to serial 3 becomes (0, -1) from 3 to 7.
    if (a->serial() > b->serial()) {
      std::swap(a, b);
      p.normal = -p.normal;
      p.relativeVelocity = -p.relativeVelocity;
    }
    p.sa = a->serial();
    p.sb = b->serial();
    p.a = a;
    p.b = b;
    current_.push_back(p);
  }
}

void ContactTracker::Update(const std::vector<Collider2D*>& colliders) {
  current_.clear();
  FindKinematicTriggers(colliders);
  FindContacts();
  fresh_.clear();
  std::sort(current_.begin(), current_.end(), [](const Pair& x, const Pair& y) { return KeyLess(x, y); });

  events_.clear();
  size_t i = 0, j = 0;
  // Both lists are sorted by the same key, so one pass finds the differences. With 1-2 and 1-3
  // before and 1-3 and 2-4 now, 1-2 exits, 2-4 enters and 1-3 adds nothing here.
  while (i < active_.size() || j < current_.size()) {
    if (j == current_.size() || (i < active_.size() && KeyLess(active_[i], current_[j]))) {
      // These pointers date from the last update, so a collider must leave through EndContactsOf
      // before it is destroyed.
      events_.push_back({Kind::Exit, active_[i].a, active_[i].b, active_[i]});
      ++i;
    } else if (i == active_.size() || KeyLess(current_[j], active_[i])) {
      events_.push_back({Kind::Enter, current_[j].a, current_[j].b, current_[j]});
      ++j;
    } else {
      ++i;
      ++j;
    }
  }
  // Pairs that have just entered are included, so a new pair gets enter and stay in the same
  // update.
  for (const Pair& p : current_) events_.push_back({Kind::Stay, p.a, p.b, p});
  // Swapped before any handler runs, so that EndContactsOf called from a handler works on the new
  // list.
  active_.swap(current_);
  Dispatch(events_);
}

void ContactTracker::EndContactsOf(Collider2D& c, bool report) {
  // A list of its own rather than events_, which Dispatch may be walking when a handler leads
  // here.
  std::vector<Event> ended;
  size_t keep = 0;
  for (size_t i = 0; i < active_.size(); ++i) {
    const Pair& p = active_[i];
    if (p.a == &c || p.b == &c) {
      if (report) ended.push_back({Kind::Exit, p.a, p.b, p});
    } else {
      // Closing the gaps in place keeps the order, which the next merge depends on.
      active_[keep++] = p;
    }
  }
  active_.resize(keep);
  // Sent only once active_ is whole again, since a handler may change it.
  for (const Event& e : ended) Send(e);
}

void ContactTracker::Dispatch(std::vector<Event>& events) {
  for (size_t i = 0; i < events.size(); ++i) Send(events[i]);
}

void ContactTracker::FillCollision(Collision2D& out, const Pair& p, bool forA) {
  Collider2D* receiver = forA ? p.a : p.b;
  Collider2D* other = forA ? p.b : p.a;
  out.collider = other;
  out.otherCollider = receiver;
  out.gameObject = &other->gameObject();
  out.body = other->attachedBody();
  out.relativeVelocity = forA ? p.relativeVelocity : -p.relativeVelocity;
  // Box2D's normal runs from a to b; each side gets it pointing at itself.
  Vector2 n = forA ? -p.normal : p.normal;
  out.contactCount = p.pointCount;
  for (int i = 0; i < p.pointCount; ++i) out.contacts[static_cast<size_t>(i)] = {p.points[static_cast<size_t>(i)], n};
}

void ContactTracker::Send(const Event& e) {
  Collider2D* a = e.a.get();
  Collider2D* b = e.b.get();
  if (!a || !b) return;
  // Enter and stay only while both are still in the world; exits also for one going away.
  if (e.kind != Kind::Exit && (!a->hasFixture() || !b->hasFixture())) return;
  // The raw pointers stored in the event may be out of date, so a copy takes the ones just
  // obtained from the Refs.
  Pair p = e.pair;
  p.a = a;
  p.b = b;
  if (p.trigger) {
    auto call = [&e](Component& c, Collider2D& other) {
      switch (e.kind) {
        case Kind::Enter: c.OnTriggerEnter(other); break;
        case Kind::Stay: c.OnTriggerStay(other); break;
        case Kind::Exit: c.OnTriggerExit(other); break;
      }
    };
    ForEachReceiver(*a, [&](Component& c) { call(c, *b); });
    // Handlers on the first side may have destroyed either collider, so both are looked up again
    // before the second side is told.
    if (!e.a.get() || !e.b.get()) return;
    ForEachReceiver(*b, [&](Component& c) { call(c, *a); });
    return;
  }
  auto call = [&e](Component& c, const Collision2D& col) {
    switch (e.kind) {
      case Kind::Enter: c.OnCollisionEnter(col); break;
      case Kind::Stay: c.OnCollisionStay(col); break;
      case Kind::Exit: c.OnCollisionExit(col); break;
    }
  };
  Collision2D forA;
  FillCollision(forA, p, true);
  // The points of an ended contact are those of an earlier step, so the count hides them.
  if (e.kind == Kind::Exit) forA.contactCount = 0;
  ForEachReceiver(*a, [&](Component& c) { call(c, forA); });
  if (!e.a.get() || !e.b.get()) return;
  Collision2D forB;
  FillCollision(forB, p, false);
  if (e.kind == Kind::Exit) forB.contactCount = 0;
  ForEachReceiver(*b, [&](Component& c) { call(c, forB); });
}
