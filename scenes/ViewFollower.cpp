/*
 * Places the object at the view's x and y plus an offset, keeping its own z, and switches its
 * colliders by an optional condition.
 */
#include "scenes/ViewFollower.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"

void ViewFollower::Follow() {
  if (armWhen) {
    const bool armed = armWhen();
    for (Collider2D* c : gameObject().GetComponents<Collider2D>()) c->setEnabled(armed);
    // Dropping the condition makes arming one-way: later frames leave the colliders alone.
    if (armed) armWhen = nullptr;
  }
  GameObject* v = view.get();
  if (!v) return;
  const Vector3 c = v->transform().position();
  const Vector3 at = transform().position();
  const Vector3 to{c.x + offset.x, c.y + offset.y, at.z};
  if (to.x != at.x || to.y != at.y) transform().setPosition(to);
}
