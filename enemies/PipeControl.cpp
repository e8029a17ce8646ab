/*
 * Switches the plant's object off on enter and stay reports from the player while isMove is false,
 * and on again at his exit.
 */
#include "enemies/PipeControl.h"

#include "enemies/FlowerZombie.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"

void PipeControl::Awake() {
  // Without this component Guard hides nothing.
  if (GameObject* plant = flowerzoombie.get()) scflower = plant->GetComponent<FlowerZombie>();
}

void PipeControl::Guard(Collider2D& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  FlowerZombie* plant = scflower.get();
  GameObject* g = flowerzoombie.get();
  if (plant && g && !plant->isMove) g->SetActive(false);
}

void PipeControl::OnTriggerExit(Collider2D& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  if (GameObject* g = flowerzoombie.get()) g->SetActive(true);
}
