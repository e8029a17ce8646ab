#include "enemies/TortansUnDroop.h"

#include "core/EncryptManager.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"

bool TortansUnDroop::IsVictimTag(const std::string& tag) const {
  // Beetles are spared; any other tag gets the base class's answer.
  return tag != "Beetle" && ShellEnemy::IsVictimTag(tag);
}

void TortansUnDroop::RevivalTortans() {
  AnimTrigger(DECODED("Shell"), false);
  AnimTrigger(DECODED("Revival"), true);
}

// Its box never moves, so the base's walking again is all, with ledge turning back on.
void TortansUnDroop::SetRunDefaul() {
  ShellEnemy::SetRunDefaul();
  isStateWWalk = true;
}

// The fireball is put away at once, without its burst.
void TortansUnDroop::Shot(GameObject& fireball) {
  LabelOnFireball(fireball);
  fireball.SetActive(false);
  KitOff();
  PayPoints();
  PlayHitSound();
  Kill();
}
