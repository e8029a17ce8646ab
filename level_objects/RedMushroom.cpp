/*
 * Handles touches by tag; the isRun it sets on a tile is what permits turning in MushroomItem's
 * Step.
 */
#include "level_objects/RedMushroom.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"

void RedMushroom::OnTriggerEnter(Collider2D& other) {
  const GameObject& o = other.gameObject();
  if (o.CompareTag("Ground_Die") || o.CompareTag("BoxCheckHidenObj")) gameObject().SetActive(false);
  else if (o.CompareTag("Tile_Box")) isRun = true;
}
