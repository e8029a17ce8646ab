/*
 * Compares the visitor's tag and deactivates its own object, never the visitor.
 */
#include "level_objects/CheckDemo.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"

void CheckDemo::OnTriggerEnter(Collider2D& other) {
  if (other.gameObject().CompareTag("CheckEndBox")) gameObject().SetActive(false);
}
