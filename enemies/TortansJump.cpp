#include "enemies/TortansJump.h"

#include "core/EncryptManager.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/kit/KitRectCollider.h"
#include "engine/physics/Body2D.h"

void TortansJump::Walk(float) {
  KitRectCollider* kit = _smartRect.get();
  const bool wall = kit && kit->SkinTouches(KitSide::Left);
  if (wall) TurnBack();  // also while dormant or resting
  // In the air none of these rays touches, so even a hopper goes on to the dying check and PushOn.
  if (isTortanssJump && kit &&
      (kit->SkinRayTouches(KitSide::Bottom, 0) || kit->SkinRayTouches(KitSide::Bottom, 1) ||
       kit->SkinRayTouches(KitSide::Bottom, 3))) {
    // A hop on towards its own left, which the scale turns.
    const float along = transform().localScale().x < 0 ? speedJump : -speedJump;
    // With speedJump 0.2 and a positive x scale the impulse is (-0.2, 0.8); with a negative one it
    // is (0.2, 0.8).
    if (Body2D* body = _body2D.get()) body->AddForce({along, kHopUp}, ForceMode2D::Impulse);
    SetTriggerOffset(kHopBoxOffset);
    return;
  }
  if (IsDying) return;
  if (wall) isSlepp = false;
  PushOn();
}

void TortansJump::TakeWalkingLook() {
  if (Animator* a = _animator.get(); a && animtortans) a->SetController(animtortans);
}

void TortansJump::Ground() {
  isTortanssJump = false;
  if (Body2D* body = _body2D.get()) {
    body->setDrag(kGroundedDrag);
    body->setGravityScale(1);
  }
}

void TortansJump::LeaveFirstForm() {
  isTortanssJump = false;
  TakeWalkingLook();
  Ground();
  Invoke(DECODED("StartTotortanss"), kFormChangeDelay);
}

void TortansJump::Kill() {
  Ground();
  Die(false);
}

// The label shows its points, but the score is left as it is and the fireball flies on.
void TortansJump::Shot(GameObject& fireball) {
  LabelOnFireball(fireball);
  TakeWalkingLook();
  PlayOwnSound();
  Kill();
}
