/*
 * Turns a local size, the offset and the transform's world scale into a Box2D polygon. The setter
 * only marks the collider dirty; MakeShape supplies the shape when the base class builds the
 * fixture.
 */
#include "engine/physics/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/Transform.h"

namespace {
// Box2D needs some area; a collider scaled to nothing keeps a speck.
constexpr float kMinHalf = 0.0005f;
}  // namespace

void BoxCollider2D::setSize(Vector2 s) {
  if (s == size_) return;
  size_ = s;
  MarkDirty();
}

void BoxCollider2D::CopyFrom(const Component& other) {
  const auto* o = dynamic_cast<const BoxCollider2D*>(&other);
  if (!o) return;
  setSize(o->size_);
  Collider2D::CopyFrom(other);
}

const b2Shape& BoxCollider2D::MakeShape(const b2Transform& frame) {
  const Transform& t = transform();
  Vector3 s = t.lossyScale();
  float hx = std::max(std::fabs(size_.x * s.x) * 0.5f, kMinHalf);
  float hy = std::max(std::fabs(size_.y * s.y) * 0.5f, kMinHalf);
  Vector3 c = t.TransformPoint({offset().x, offset().y, 0});
  b2Vec2 local = b2MulT(frame, b2Vec2(c.x, c.y));
  // Box2D wants the angle within the body's frame: a box at 90 degrees on a body at 30 gets 60.
  shape_.SetAsBox(hx, hy, local, t.rotation() * kDegToRad - frame.q.GetAngle());
  return shape_;
}
