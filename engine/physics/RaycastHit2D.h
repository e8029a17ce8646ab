#pragma once
#include "engine/Vec.h"

class Collider2D;

// What a ray cast found: the collider, where, the surface normal there and how far along the ray.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vector2 point;
  Vector2 normal;
  float distance = 0;
  float fraction = 0;  // distance / cast length
  explicit operator bool() const { return collider != nullptr; }
};
