/*
 * Keeps a Box2D body and the object's transform in step, in both directions. SyncFromTransform
 * pushes a transform that code has moved into the body, and Follow writes the body's simulated
 * pose back; both compare with or update the last synced pose, so neither mistakes the other's
 * write for a new move. Syncing has to come before Follow, which would otherwise overwrite a move
 * made by code on an awake body. Setters store their value first and pass it on when a body
 * exists, so settings made earlier reach EnsureBody. Angles are degrees here and radians in Box2D.
 */
#include "engine/physics/Body2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/B2Convert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace {
b2BodyType ToB2Type(BodyType2D t) {
  switch (t) {
    case BodyType2D::Kinematic: return b2_kinematicBody;
    case BodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}
}  // namespace

Body2D::~Body2D() = default;

Physics2D& Body2D::physics() const { return world().Service<Physics2D>(); }

b2Body* Body2D::EnsureBody() {
  if (body_) return body_;
  Physics2D& ph = physics();
  // Zero means no number yet; a body made again keeps the one it had.
  if (serial_ == 0) serial_ = ph.NextSerial();
  b2BodyDef def;
  def.type = ToB2Type(type_);
  Vector3 p = transform().position();
  def.position = {p.x, p.y};
  def.angle = transform().rotation() * kDegToRad;
  def.linearVelocity = ToB2(pendingVelocity_);
  def.angularVelocity = pendingAngular_ * kDegToRad;
  def.gravityScale = gravityScale_;
  def.linearDamping = drag_;
  def.angularDamping = angularDrag_;
  def.fixedRotation = freezeRotation_;
  def.allowSleep = sleepingAllowed_;
  def.enabled = isActiveAndEnabled();
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = ph.b2world().CreateBody(&def);
  // Records the pose the body was just created with, so the next SyncFromTransform finds nothing
  // to push.
  StoreSynced();
  ph.AddBody(this);
  RefreshMass();
  return body_;
}

void Body2D::OnEnable() {
  if (!body_) EnsureBody();
  else {
    body_->SetEnabled(true);
    // SyncFromTransform and Follow both skip a disabled body, so the transform may have moved
    // meanwhile.
    SnapToTransform();
  }
  MarkCollidersDirty();
}

void Body2D::OnDisable() {
  if (body_) body_->SetEnabled(false);
}

void Body2D::OnDestroy() {
  if (!body_) return;
  Physics2D* ph = world().FindService<Physics2D>();
  // Without the physics service the pointer is just dropped below. The loop walks a copy of the
  // collider list, so calls that change the list can't upset it.
  if (ph) {
    // Colliders still on this body move to whatever body is left for them.
    for (Collider2D* c : std::vector<Collider2D*>(ph->colliders_))
      if (c->attached_ == this) {
        // Has to come before DestroyBody, which frees the body's fixtures along with it.
        c->Unbuild();
        if (c->isActiveAndEnabled()) ph->MarkDirty(c);
      }
    ph->RemoveBody(this);
    ph->b2world().DestroyBody(body_);
  }
  body_ = nullptr;
}

void Body2D::MarkCollidersDirty() {
  Physics2D& ph = physics();
  // Colliders that were made before this body sit on one of their own until rebuilt.
  for (Collider2D* c : gameObject().GetComponentsInChildren<Collider2D>())
    if (c->isActiveAndEnabled() && c->attachedBody() != this) ph.MarkDirty(c);
}

void Body2D::CopyFrom(const Component& other) {
  const auto* o = dynamic_cast<const Body2D*>(&other);
  if (!o) return;
  // The setters also update a body that already exists. Velocities are not copied.
  setBodyType(o->type_);
  setGravityScale(o->gravityScale_);
  setDrag(o->drag_);
  setAngularDrag(o->angularDrag_);
  setMass(o->mass_);
  freezeX_ = o->freezeX_;
  freezeY_ = o->freezeY_;
  setFreezeRotation(o->freezeRotation_);
  setSleepingAllowed(o->sleepingAllowed_);
  setEnabled(o->enabled());
}

void Body2D::setBodyType(BodyType2D type) {
  if (type_ == type) return;
  type_ = type;
  if (!body_) return;
  body_->SetType(ToB2Type(type));
  body_->SetAwake(true);
  // SetType makes Box2D recompute the mass from the fixtures, so the set mass has to be put back.
  RefreshMass();
}

Vector2 Body2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : pendingVelocity_; }

void Body2D::setVelocity(Vector2 v) {
  pendingVelocity_ = v;
  if (!body_) return;
  body_->SetLinearVelocity(ToB2(v));
  // A zero velocity doesn't wake a sleeping body.
  if (v.x != 0 || v.y != 0) body_->SetAwake(true);
}

float Body2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() / kDegToRad : pendingAngular_; }

void Body2D::setAngularVelocity(float degreesPerSecond) {
  pendingAngular_ = degreesPerSecond;
  if (body_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Body2D::AddForce(Vector2 force, ForceMode2D mode) {
  // A force given before the body exists is dropped, not kept for later as a velocity is.
  if (!body_ || body_->GetType() != b2_dynamicBody || !body_->IsEnabled()) return;
  if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulseToCenter(ToB2(force), true);
  else body_->ApplyForceToCenter(ToB2(force), true);
}

void Body2D::setGravityScale(float s) {
  gravityScale_ = s;
  if (body_) {
    body_->SetGravityScale(s);
    body_->SetAwake(true);
  }
}

void Body2D::setDrag(float d) {
  drag_ = d < 0 ? 0 : d;
  if (body_) body_->SetLinearDamping(drag_);
}

void Body2D::setAngularDrag(float d) {
  angularDrag_ = d < 0 ? 0 : d;
  if (body_) body_->SetAngularDamping(angularDrag_);
}

void Body2D::setMass(float m) {
  // The floor keeps the mass above zero; zero, negative and NaN values all end up as 1e-6.
  mass_ = m > 1e-6f ? m : 1e-6f;
  RefreshMass();
}

void Body2D::setFreezeRotation(bool on) {
  if (freezeRotation_ == on) return;
  freezeRotation_ = on;
  if (!body_) return;
  body_->SetFixedRotation(on);
  RefreshMass();  // Box2D recomputes the mass from the fixtures, which may be none
}

void Body2D::setSleepingAllowed(bool on) {
  sleepingAllowed_ = on;
  if (body_) body_->SetSleepingAllowed(on);
}

Vector2 Body2D::position() const { return body_ ? FromB2(body_->GetPosition()) : transform().position().xy(); }

void Body2D::setPosition(Vector2 p) {
  Vector3 cur = transform().position();
  // Moves the transform first, keeping its z, because SnapToTransform reads the pose from there.
  transform().setPosition({p.x, p.y, cur.z});
  SnapToTransform();
}

void Body2D::SnapToTransform() {
  if (!body_) return;
  Vector3 p = transform().position();
  body_->SetTransform({p.x, p.y}, transform().rotation() * kDegToRad);
  if (body_->GetType() != b2_staticBody) body_->SetAwake(true);
  StoreSynced();
}

void Body2D::StoreSynced() {
  // Reads the pose back from the transform instead of taking the body's numbers, so the exact
  // comparison in SyncFromTransform holds even if the transform rounds what it was given.
  syncedPos_ = transform().position().xy();
  syncedRot_ = transform().rotation();
}

void Body2D::RefreshMass() {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  b2MassData md;
  body_->GetMassData(&md);  // from the fixtures' areas, or 1 when there are none
  // Scales the inertia with the mass, keeping the shape's distribution: fixtures of mass 4 and
  // inertia 2 with a set mass of 1 give inertia 0.5. The test avoids dividing by zero.
  if (md.mass > 0) md.I *= mass_ / md.mass;
  md.mass = mass_;
  body_->SetMassData(&md);
}

void Body2D::SyncFromTransform() {
  if (!body_ || !body_->IsEnabled()) return;
  Vector2 p = transform().position().xy();
  float r = transform().rotation();
  // Only a pose changed since the last sync is pushed. After Follow wrote x = 1.2, a transform
  // still at 1.2 leaves the body alone, while one set to 3 moves it there. The velocity is kept.
  if (p == syncedPos_ && r == syncedRot_) return;
  body_->SetTransform(ToB2(p), r * kDegToRad);
  if (body_->GetType() != b2_staticBody) body_->SetAwake(true);
  syncedPos_ = p;
  syncedRot_ = r;
}

void Body2D::Follow() {
  if (!body_ || !body_->IsEnabled() || body_->GetType() == b2_staticBody) return;
  // Puts a frozen axis back to its held coordinate before the pose is read below, so drift from
  // the step never reaches the transform. The other axis keeps its simulated value.
  if (freezeX_ || freezeY_) {
    b2Vec2 p = body_->GetPosition();
    if (freezeX_) p.x = frozenPos_.x;
    if (freezeY_) p.y = frozenPos_.y;
    body_->SetTransform(p, body_->GetAngle());
  }
  // A sleeping body hasn't moved, so the transform and the synced pose stay as they are.
  if (!body_->IsAwake()) return;
  Transform& t = transform();
  b2Vec2 p = body_->GetPosition();
  Vector3 cur = t.position();
  // Writes only on a real change and keeps z, which Box2D doesn't know.
  if (cur.x != p.x || cur.y != p.y) t.setPosition({p.x, p.y, cur.z});
  if (!freezeRotation_) {
    float deg = body_->GetAngle() / kDegToRad;
    if (deg != t.rotation()) t.setRotation(deg);
  }
  // Without this the next SyncFromTransform would take the pose just written for a move by code
  // and push it back, waking the body.
  StoreSynced();
}
