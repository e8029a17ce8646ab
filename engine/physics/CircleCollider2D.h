#pragma once
#include <box2d/b2_circle_shape.h>

#include "engine/physics/Collider2D.h"

// A circle of local radius (default 0.5) around the offset; the larger scale axis sizes it.
class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  void setRadius(float r);
  // The shape, then what every collider copies.
  void CopyFrom(const Component& other) override;

 protected:
  const b2Shape& MakeShape(const b2Transform& bodyFrame) override;

 private:
  float radius_ = 0.5f;
  b2CircleShape shape_;
};
