/*
 * Sorts contacts by tag: the player goes to HeroEntered, anything else to the shared ContractTags.
 */
#include "enemies/Spiny.h"

#include "enemies/HeroTarget.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"

void Spiny::TagEntered(Collider2D& other, const std::string& tag) {
  if (tag != "Player") {
    ContractTags(other, tag);
    return;
  }
  HeroEntered(other.gameObject());
}
