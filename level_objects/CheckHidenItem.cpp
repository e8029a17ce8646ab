/*
 * Deactivates the visiting object itself on a tag match; other visitors are left alone.
 */
#include "level_objects/CheckHidenItem.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"

void CheckHidenItem::OnTriggerEnter(Collider2D& other) {
  GameObject& o = other.gameObject();
  if (o.CompareTag("Coin") || o.CompareTag("BoxQuest") || o.CompareTag("BoxCheck")) o.SetActive(false);
}
