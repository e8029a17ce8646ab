/*
 * Sizes and places a Box2D circle from a local radius, the offset and the world scale; a changed
 * radius marks the collider for the base class to rebuild.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/Transform.h"

void CircleCollider2D::setRadius(float r) {
  if (r == radius_) return;
  radius_ = r;
  MarkDirty();
}

void CircleCollider2D::CopyFrom(const Component& other) {
  const auto* o = dynamic_cast<const CircleCollider2D*>(&other);
  if (!o) return;
  setRadius(o->radius_);
  Collider2D::CopyFrom(other);
}

const b2Shape& CircleCollider2D::MakeShape(const b2Transform& frame) {
  const Transform& t = transform();
  Vector3 s = t.lossyScale();
  // A circle cannot stretch: radius 0.5 at scale (2, -3) becomes 1.5.
  float scale = std::max(std::fabs(s.x), std::fabs(s.y));
  Vector3 c = t.TransformPoint({offset().x, offset().y, 0});
  shape_.m_p = b2MulT(frame, b2Vec2(c.x, c.y));
  shape_.m_radius = std::max(std::fabs(radius_) * scale, 0.0005f);
  return shape_;
}
