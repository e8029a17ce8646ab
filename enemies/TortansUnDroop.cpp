#include "enemies/TortansUnDroop.h"

#include "core/EncryptManager.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/kit/KitRectCollider.h"

void TortansUnDroop::CopyFrom(const Component& other) {
  ShellEnemy::CopyFrom(other);
  if (const auto* o = dynamic_cast<const TortansUnDroop*>(&other)) isStateWWalk = o->isStateWWalk;
}

void TortansUnDroop::Walk(float) {
  if (IsDying) return;
  KitRectCollider* kit = _smartRect.get();
  const bool ledge = isStateWWalk && kit && !kit->SkinRayTouches(KitSide::Bottom, 0);
  const bool wall = kit && kit->SkinTouches(KitSide::Left);
  if (ledge || wall) {
    TurnBack();
    isSlepp = false;
  }
  PushOn();
}

bool TortansUnDroop::IsVictimTag(const std::string& tag) const {
  return tag != "Beetle" && ShellEnemy::IsVictimTag(tag);
}

void TortansUnDroop::RevivalTortans() {
  AnimTrigger(DECODED("Shell"), false);
  AnimTrigger(DECODED("Revival"), true);
}

void TortansUnDroop::SetRunDefaul() {
  NumClick = 1;
  AnimTrigger(DECODED("Revival"), false);
  AnimTrigger(DECODED("Walk"), true);
  IsDying = false;
  WalkSpeed = defaulWalkspeed;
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
