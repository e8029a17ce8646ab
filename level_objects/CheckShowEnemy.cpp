/*
 * Wakes a sleeping enemy through a marker that stays active in its place.
 */
#include "level_objects/CheckShowEnemy.h"

#include "engine/GameObject.h"
#include "engine/physics/BoxCollider2D.h"

void CheckShowEnemy::Awake() {
  boxcolider = gameObject().GetComponent<BoxCollider2D>();
  // The position is read once, at creation; without an enemy the marker stays where it was placed.
  if (GameObject* enemy = Enemy.get()) transform().setPosition(enemy->transform().position());
}

void CheckShowEnemy::OnTriggerEnter(Collider2D& other) {
  if (!other.gameObject().CompareTag("CheckEnableFirst")) return;
  if (GameObject* enemy = Enemy.get()) enemy->SetActive(true);
  if (BoxCollider2D* box = boxcolider.get()) box->setEnabled(false);
}
