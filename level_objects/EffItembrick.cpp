#include "level_objects/EffItembrick.h"

#include "core/EncryptManager.h"
#include "engine/GameObject.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Collider2D.h"

void EffItembrick::OnTriggerEnter(Collider2D& other) {
  if (other.gameObject().name != DECODED("BrickRest")) return;
  if (Body2D* body = gameObject().GetComponent<Body2D>()) {
    body->setKinematic(true);
    // A kinematic body would keep drifting at its last speed.
    body->setVelocity({0, 0});
  }
}
