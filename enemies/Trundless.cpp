/*
 * Walks, turning at walls, until it is dying; star and fireball kills pay points before Kill.
 */
#include "enemies/Trundless.h"

void Trundless::Walk(float) {
  if (IsDying) return;
  TurnAtWall();
  PushOn();
}

void Trundless::Shot(GameObject& fireball) {
  BurstFireball(fireball);
  PayPoints();
  PlayOwnSound();
  Kill();
}

void Trundless::StarContact(HeroTarget& hero) {
  PlayOwnSound();
  KitOff();
  LabelAt(hero);
  PayPoints();
  Kill();
}
