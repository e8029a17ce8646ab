#pragma once
#include <array>

#include "engine/Vec.h"

class Body2D;
class Collider2D;
class GameObject;
class KitRectCollider;

// What the collision kit reports while it moves a rectangle collider. All vectors are world space.

struct KitContact {
  Collider2D* collider = nullptr;  // the solid that a side's rays touch
  Vector2 point;                   // where the nearest ray of that side meets it
  Vector2 normal;                  // the solid's surface normal there, towards the kit collider
};

// Raised on the kit collider's own object in a step where the kit corrected its movement.
struct KitSideCollision {
  KitRectCollider* collider = nullptr;
  Vector2 impulse;                       // the correction applied: solved position minus wanted position
  GameObject* gameObject = nullptr;      // the object of the first contact
  std::array<KitContact, 4> contacts{};  // one per touching side: left, right, then bottom, top
  int contactCount = 0;
};

// Raised on the kit collider's own object with the outcome of a step that met something.
struct KitSmartCollision {
  KitRectCollider* collider = nullptr;
  Vector2 displacement;            // what the kit let it move this step
  bool horizontallyStuck = false;  // squeezed between solids on the left and the right
  bool verticallyStuck = false;    // squeezed between solids above and below
};

// Raised on the owner of a trigger that the kit collider's rays touch, once per step while they do.
struct KitTriggerHit {
  Vector2 normal;                       // out of the touched trigger, towards the kit collider
  KitRectCollider* collider = nullptr;  // the kit collider that touched it
  Body2D* body = nullptr;               // that collider's body, or none
  Collider2D* trigger = nullptr;        // the receiver's trigger that was touched
  Vector2 point;                        // where the ray met the trigger
};

// Raised each step on both sides of a solid contact made by a kit collider: on the solid's owner
// (gameObject is then the kit collider's object) and on the kit collider's owner (gameObject is
// then the solid's object).
struct KitCollision {
  GameObject* gameObject = nullptr;  // the touching object, seen from the receiver
  Body2D* body = nullptr;            // its body, or none
  Collider2D* collider = nullptr;    // the solid collider that was touched
  KitRectCollider* kitCollider = nullptr;
  Vector2 relativeVelocity;  // the touching object's velocity minus the receiver's
  Vector2 point;
  Vector2 normal;  // the solid's surface normal, towards the kit collider
};
