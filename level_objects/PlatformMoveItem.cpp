/*
 * Runs a looping vertical platform: Awake queues the first Runstate after timedelaymove, and each
 * touch of the tagged marker calls Runstate again.
 */
#include "level_objects/PlatformMoveItem.h"

#include "core/EncryptManager.h"
#include "engine/GameObject.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Collider2D.h"

void PlatformMoveItem::Awake() {
  rigi2d = gameObject().GetComponent<Body2D>();
  Invoke(DECODED("Runstate"), timedelaymove);
}

void PlatformMoveItem::Runstate() {
  float dir;
  switch (estate) {
    case StatePlatform::Down: dir = -1; break;
    case StatePlatform::Up: dir = 1; break;
    default: return;
  }
  // The start lies opposite the motion: Down gives dir -1, hence y +450 and, at the default speed,
  // velocity -1.5.
  transform().setLocalPosition({0, -dir * kStartOffset, 0});
  if (Body2D* body = rigi2d.get()) {
    body->SnapToTransform();
    body->setVelocity({0, dir * speed});
  }
}

void PlatformMoveItem::OnTriggerEnter(Collider2D& other) {
  if (other.gameObject().CompareTag("ResetMovePlatform")) Runstate();
}
