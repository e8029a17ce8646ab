/*
 * Jumps a panel 3840 units along x when a "BoxCheckHidenObj" collider enters it: from x 0 it lands
 * just past a neighbour at 2560.
 */
#include "level_objects/BackgroundEvent.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"

void BackgroundEvent::OnTriggerEnter(Collider2D& other) {
  if (!other.gameObject().CompareTag("BoxCheckHidenObj")) return;
  const Vector3 p = transform().localPosition();
  transform().setLocalPosition({p.x + kStripLength, p.y, 0});
}
