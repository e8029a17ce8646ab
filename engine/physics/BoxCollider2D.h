#pragma once
#include <box2d/b2_polygon_shape.h>

#include "engine/physics/Collider2D.h"

// A rectangle of local size (default 1 x 1) around the offset, scaled by the transform.
class BoxCollider2D : public Collider2D {
 public:
  Vector2 size() const { return size_; }
  void setSize(Vector2 s);
  // The shape, then what every collider copies.
  void CopyFrom(const Component& other) override;

 protected:
  const b2Shape& MakeShape(const b2Transform& bodyFrame) override;

 private:
  Vector2 size_{1, 1};
  b2PolygonShape shape_;
};
