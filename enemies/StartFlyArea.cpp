/*
 * Keeps the area's colliders off until the level plays and takes its x from the view.
 */
#include "enemies/StartFlyArea.h"

#include "core/ControlManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"

void StartFlyArea::Start() {
  level_ = world().FindObjectOfType<ControlManager>();
  Follow();
}

void StartFlyArea::Follow() {
  if (!armed_) {
    const ControlManager* level = level_.get();
    // Latches: once true, the level is not asked again. Without a ControlManager it arms on the
    // first call.
    armed_ = !level || level->IsPlaying();
    for (Collider2D* c : gameObject().GetComponents<Collider2D>()) c->setEnabled(armed_);
  }
  GameObject* v = view.get();
  if (!v) return;
  const Vector3 at = transform().position();
  const float x = v->transform().position().x + ahead;
  if (x != at.x) transform().setPosition({x, at.y, at.z});
}
