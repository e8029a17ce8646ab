/*
 * Picks the knock-out sound from the victim's tag.
 */
#include "enemies/Beetle.h"

void Beetle::KnockOutSound(const std::string& victimTag) {
  if (victimTag == "Tortans") PlayHitSound();
  else PlayOwnSound();
}
