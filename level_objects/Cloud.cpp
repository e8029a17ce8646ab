/*
 * Sets the drift velocity once and afterwards only moves the cloud when the clean-up area meets
 * it.
 */
#include "level_objects/Cloud.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Collider2D.h"

void Cloud::Awake() {
  rigi2d = gameObject().GetComponent<Body2D>();
  if (Body2D* body = rigi2d.get()) body->setVelocity({kDrift, 0});
}

void Cloud::OnTriggerEnter(Collider2D& other) {
  if (!other.gameObject().CompareTag("BoxCheckHidenObj")) return;
  // From local x -900 the cloud lands at 820; z is kept.
  const Vector3 p = transform().localPosition();
  transform().setLocalPosition({p.x + kJumpAhead, world().random().Range(0.0f, kHighest), p.z});
}
