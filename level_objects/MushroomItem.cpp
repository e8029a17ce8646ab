/*
 * StartRun switches on the contact area, the kit collider and the body's dynamics, while Step
 * pushes the mushroom along and turns it at walls. The sign of the local x scale holds the walking
 * direction, so a turn is just a flip of that sign.
 */
#include "level_objects/MushroomItem.h"

#include "engine/GameObject.h"
#include "engine/kit/KitRectCollider.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"

void MushroomItem::Awake() {
  colider = gameObject().GetComponent<BoxCollider2D>();
  smartCollider = gameObject().GetComponent<KitRectCollider>();
  body2D = gameObject().GetComponent<Body2D>();
}

void MushroomItem::StartRun() {
  if (BoxCollider2D* c = colider.get()) c->setEnabled(true);
  if (KitRectCollider* k = smartCollider.get()) k->setEnabled(true);
  // The body rests while the mushroom rises out of its block, so gravity does not pull it back in.
  if (Body2D* b = body2D.get()) b->setKinematic(false);
}

void MushroomItem::Step(float dt) {
  if (m_turnTimer > 0) m_turnTimer -= dt;
  Transform& t = transform();
  KitRectCollider* kit = smartCollider.get();
  if (isRun && m_turnTimer <= 0 && kit && kit->enabled() && kit->SkinTouches(KitSide::Left)) {
    Vector3 s = t.localScale();
    s.x = -s.x;
    t.setLocalScale(s);
    // Blocks another flip for a second, so lasting contact with the wall does not reverse the
    // mushroom every step.
    m_turnTimer = 1;
  }
  if (Body2D* b = body2D.get()) {
    const Vector2 right = t.right();
    // Scaled by the step length: at WalkSpeed 0.1, a 0.02 s step gives an impulse of 0.002.
    b->AddForce((t.localScale().x > 0 ? -right : right) * (WalkSpeed * dt), ForceMode2D::Impulse);
  }
}
