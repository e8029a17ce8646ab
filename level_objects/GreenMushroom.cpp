/*
 * Handles touches by tag and leaves walking to MushroomItem, whose Step reads isRun before
 * turning.
 */
#include "level_objects/GreenMushroom.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"

void GreenMushroom::OnTriggerEnter(Collider2D& other) {
  const GameObject& o = other.gameObject();
  if (o.CompareTag("Ground_Die")) gameObject().SetActive(false);
  else if (o.CompareTag("BoxCheck")) isRun = true;
}
