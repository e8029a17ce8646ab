/*
 * Finds the star's box collider in Awake and enables it when StartRun is called.
 */
#include "level_objects/StarItem.h"

#include "engine/GameObject.h"
#include "engine/physics/BoxCollider2D.h"

void StarItem::Awake() { colider = gameObject().GetComponent<BoxCollider2D>(); }

void StarItem::StartRun() {
  if (BoxCollider2D* c = colider.get()) c->setEnabled(true);
}
