#pragma once
#include <array>

#include "engine/Vec.h"

class Body2D;
class Collider2D;
class GameObject;

struct ContactPoint2D {
  Vector2 point;
  Vector2 normal;  // out of the other collider, towards the receiver
};

// A solid contact as one of the two objects sees it: everything named here belongs to the other
// side, except otherCollider, which is the receiver's own collider.
struct Collision2D {
  Collider2D* collider = nullptr;       // the other object's collider
  Collider2D* otherCollider = nullptr;  // the receiver's collider in this contact
  GameObject* gameObject = nullptr;     // the other object
  Body2D* body = nullptr;               // the other object's body, or none when it is static
  Vector2 relativeVelocity;             // the other's velocity minus the receiver's, at first touch
  std::array<ContactPoint2D, 2> contacts{};
  int contactCount = 0;  // 0 in exit reports
};
