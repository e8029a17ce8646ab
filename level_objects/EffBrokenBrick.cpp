/*
 * Restarts a reusable burst: the pieces return to one point with fresh velocities, and a timed
 * hidenEff ends it.
 */
#include "level_objects/EffBrokenBrick.h"

#include <string>

#include "core/EncryptManager.h"
#include "engine/GameObject.h"
#include "engine/physics/Body2D.h"

void EffBrokenBrick::StartBroken() {
  gameObject().SetActive(true);
  const struct {
    const Ref<Body2D>& piece;
    Vector2 velocity;
  } pieces[] = {{topright, {0.3f, 1}}, {topleft, {-0.3f, 1}}, {bottomleft, {-0.3f, 0.7f}}, {bottomright, {0.3f, 0.7f}}};
  for (const auto& p : pieces) {
    Body2D* body = p.piece.get();
    if (!body) continue;
    body->transform().setLocalPosition({0, 33.5f, 0});
    body->SnapToTransform();
    body->setVelocity(p.velocity);
  }
  const std::string op = DECODED("hidenEff");
  // Without the cancel, a burst restarted 1 s into its 1.5 s would be hidden 0.5 s later.
  CancelInvoke(op);
  Invoke(op, timeRemove);
}

void EffBrokenBrick::hidenEff() { gameObject().SetActive(false); }
