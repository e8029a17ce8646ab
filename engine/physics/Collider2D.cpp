/*
 * Keeps one Box2D fixture in step with a collider component. Enabling or changing a shape setting
 * only queues the collider with Physics2D; its flush calls Unbuild and then Build, which picks the
 * body and asks the subclass for the shape. Build also records the pose and scale it used, and
 * SyncPose compares the transform with them before a step to move a static body or queue a
 * rebuild. The queries at the end read the fixture as it stands, so they give empty answers until
 * it is built.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/B2Convert.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Physics2D.h"

Collider2D::~Collider2D() = default;

Physics2D& Collider2D::physics() const { return world().Service<Physics2D>(); }

void Collider2D::OnEnable() {
  Physics2D& ph = physics();
  // The serial is given once and kept when the collider is switched off and on, so its place in
  // the sorted lists does not change.
  if (serial_ == 0) serial_ = ph.NextSerial();
  ph.AddCollider(this);
  ph.MarkDirty(this);  // built once every enable of this batch is done, so it finds its body
}

void Collider2D::OnDisable() {
  Physics2D* ph = world().FindService<Physics2D>();
  if (!ph) return;
  // Switched off: the others hear of it. Destroyed (or the world going): contacts just end, so
  // no handler runs while objects are being taken apart.
  ph->tracker().EndContactsOf(*this, !ph->reportsHeld() && !gameObject().destroyed());
  Unbuild();
  ph->RemoveCollider(this);
}

// Does nothing when OnDisable has already taken the fixture down.
void Collider2D::OnDestroy() { Unbuild(); }

// A switched-off collider needs no mark, since OnEnable queues it with whatever settings it has by
// then.
void Collider2D::MarkDirty() {
  if (isActiveAndEnabled()) physics().MarkDirty(this);
}

void Collider2D::setOffset(Vector2 o) {
  if (o == offset_) return;
  offset_ = o;
  MarkDirty();
}

void Collider2D::setTrigger(bool on) {
  if (on == trigger_) return;
  trigger_ = on;
  MarkDirty();
}

void Collider2D::setFriction(float f) {
  friction_ = f < 0 ? 0 : f;
  // Friction and restitution do not affect the shape, so they go straight to a live fixture
  // without a rebuild; otherwise Build passes them on.
  if (fixture_) fixture_->SetFriction(friction_);
}

void Collider2D::setBounciness(float b) {
  bounciness_ = b < 0 ? 0 : b;
  if (fixture_) fixture_->SetRestitution(bounciness_);
}

void Collider2D::CopyFrom(const Component& other) {
  const auto* o = dynamic_cast<const Collider2D*>(&other);
  if (!o) return;
  setOffset(o->offset_);
  setTrigger(o->trigger_);
  setFriction(o->friction_);
  setBounciness(o->bounciness_);
  setEnabled(o->enabled());
}

// The nearest body up the hierarchy. A switched-off body keeps its colliders, out of the world
// with it, rather than leaving them on a static body of their own.
Body2D* Collider2D::FindBody() const {
  // The search starts at the collider's own object, so a body there wins over one on a parent.
  for (const Transform* t = &transform(); t; t = t->parent())
    for (const auto& comp : t->gameObject().components())
      if (auto* b = dynamic_cast<Body2D*>(comp.get()); b && !b->destroyed()) return b;
  return nullptr;
}

// Expects no fixture to be present: FlushPending calls Unbuild first, or the old fixture would
// stay in the world with nothing pointing to it.
void Collider2D::Build() {
  Physics2D& ph = physics();
  Transform& t = transform();
  Vector3 wp = t.position();
  float wr = t.rotation();
  Body2D* body = FindBody();
  b2Body* target = nullptr;
  b2Transform frame;
  if (body) {
    target = body->EnsureBody();
    // The frame of the body's transform: the body itself may lag behind code that moved it.
    const Transform& bt = body->transform();
    Vector3 bp = bt.position();
    frame.Set({bp.x, bp.y}, bt.rotation() * kDegToRad);
    attached_ = body;
    // Position within the body's frame: with the body at (2, 0) turned 90 degrees, a collider at
    // (2, 1) is stored as (1, 0). Moving the whole body leaves this value alone.
    b2Vec2 rel = b2MulT(frame, b2Vec2(wp.x, wp.y));
    builtPos_ = {rel.x, rel.y};
    builtRot_ = wr - bt.rotation();
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = {wp.x, wp.y};
    def.angle = wr * kDegToRad;
    own_ = ph.b2world().CreateBody(&def);
    target = own_;
    frame = own_->GetTransform();
    builtPos_ = {wp.x, wp.y};
    builtRot_ = wr;
  }
  builtScale_ = t.lossyScale().xy();
  b2FixtureDef fd;
  fd.shape = &MakeShape(frame);
  fd.density = 1;
  fd.friction = friction_;
  fd.restitution = bounciness_;
  fd.isSensor = trigger_;
  // Physics2D gets from a fixture back to its collider through this pointer, so the fixture must
  // not outlive the collider.
  fd.userData.pointer = reinterpret_cast<uintptr_t>(this);
  fixture_ = target->CreateFixture(&fd);
  if (body) body->RefreshMass();
}

void Collider2D::Unbuild() {
  if (!fixture_) return;
  Physics2D* ph = world().FindService<Physics2D>();
  if (own_) {
    // Destroying the static body takes its fixture with it, so the fixture is not destroyed
    // separately.
    if (ph) ph->b2world().DestroyBody(own_);
  } else {
    fixture_->GetBody()->DestroyFixture(fixture_);
    if (attached_) attached_->RefreshMass();
  }
  fixture_ = nullptr;
  own_ = nullptr;
  attached_ = nullptr;
}

void Collider2D::SyncPose() {
  // A collider already queued gets its pose recorded afresh by Build.
  if (!fixture_ || dirty_) return;
  Transform& t = transform();
  if (t.lossyScale().xy() != builtScale_) {
    physics().MarkDirty(this);
    return;
  }
  if (own_) {
    Vector2 p = t.position().xy();
    float r = t.rotation();
    if (p == builtPos_ && r == builtRot_) return;
    // A static body of its own can simply be moved; the shape is relative to it and stays valid.
    own_->SetTransform(ToB2(p), r * kDegToRad);
    builtPos_ = p;
    builtRot_ = r;
  } else if (attached_ && &attached_->gameObject() != &gameObject()) {
    // A child of the body's object: rebuilt when it moved within the body's frame.
    const Transform& bt = attached_->transform();
    Vector3 bp = bt.position();
    b2Transform frame({bp.x, bp.y}, b2Rot(bt.rotation() * kDegToRad));
    Vector3 wp = t.position();
    b2Vec2 rel = b2MulT(frame, b2Vec2(wp.x, wp.y));
    float rr = t.rotation() - bt.rotation();
    // The relative pose is recomputed through a rotation, so rounding shifts it slightly as the
    // body moves. An exact comparison would rebuild the fixture for that noise alone.
    if (std::fabs(rel.x - builtPos_.x) > 1e-6f || std::fabs(rel.y - builtPos_.y) > 1e-6f ||
        std::fabs(rr - builtRot_) > 1e-4f)
      physics().MarkDirty(this);
  }
}

bool Collider2D::bounds(Vector2& lo, Vector2& hi) const {
  if (!fixture_) return false;
  b2AABB box;
  const b2Shape* shape = fixture_->GetShape();
  shape->ComputeAABB(&box, fixture_->GetBody()->GetTransform(), 0);
  // Box2D pads polygons with a skin; the bounds are those of the box itself.
  const float pad = shape->GetType() == b2Shape::e_polygon ? shape->m_radius : 0.0f;
  // Only the polygon's skin is taken off. A circle's m_radius is its real size, so its pad is 0.
  lo = FromB2(box.lowerBound) + Vector2(pad, pad);
  hi = FromB2(box.upperBound) - Vector2(pad, pad);
  return true;
}

bool Collider2D::OverlapPoint(Vector2 p) const { return fixture_ && fixture_->TestPoint(ToB2(p)); }

bool Collider2D::RayCast(Vector2 origin, Vector2 dir, float length, float& distance, Vector2& normal) const {
  // Written as a negation so that a NaN length is refused too.
  if (!fixture_ || !(length > 0)) return false;
  b2RayCastInput in;
  in.p1 = ToB2(origin);
  in.p2 = ToB2(origin + dir * length);
  in.maxFraction = 1;
  b2RayCastOutput out;
  if (!fixture_->RayCast(&out, in, 0)) return false;
  // The fraction is a share of the ray, so 0.25 of length 8 gives 2. This is a world distance only
  // if dir has length 1.
  distance = out.fraction * length;
  normal = FromB2(out.normal);
  return true;
}

Vector2 Collider2D::VelocityAt(Vector2 p) const {
  if (!fixture_) return {};
  const b2Body* b = fixture_->GetBody();
  if (b->GetType() == b2_staticBody) return {};
  return FromB2(b->GetLinearVelocityFromWorldPoint(ToB2(p)));
}

Vector2 Collider2D::BodyOrigin() const { return fixture_ ? FromB2(fixture_->GetBody()->GetPosition()) : Vector2{}; }

// A collider without a fixture counts as static, in line with the zero velocity VelocityAt gives
// it.
bool Collider2D::onStaticBody() const { return !fixture_ || fixture_->GetBody()->GetType() == b2_staticBody; }
