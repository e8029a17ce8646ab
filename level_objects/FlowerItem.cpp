/*
 * StartRun enables the box that Awake looked up, or does nothing without one.
 */
#include "level_objects/FlowerItem.h"

#include "engine/GameObject.h"
#include "engine/physics/BoxCollider2D.h"

void FlowerItem::Awake() { colider = gameObject().GetComponent<BoxCollider2D>(); }

void FlowerItem::StartRun() {
  if (BoxCollider2D* c = colider.get()) c->setEnabled(true);
}
