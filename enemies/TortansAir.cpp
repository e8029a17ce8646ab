/*
 * Turns the flying form into the walking one; a stomp then schedules the walk, while a kill goes
 * straight on to Die.
 */
#include "enemies/TortansAir.h"

#include "core/EncryptManager.h"
#include "enemies/PathMoveTortansAir.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Body2D.h"

void TortansAir::Awake() {
  ShellEnemy::Awake();
  if (!pathTortansair) pathTortansair = gameObject().GetComponent<PathMoveTortansAir>();
}

void TortansAir::Ground(bool withKitOff) {
  if (PathMoveTortansAir* path = pathTortansair.get()) world().Destroy(path);
  pathTortansair = nullptr;
  // A kinematic body ignores gravity, so without this it would hang in the air.
  if (Body2D* body = _body2D.get()) body->setKinematic(false);
  if (withKitOff) KitOff();
  if (Animator* a = _animator.get(); a && animtortans) a->SetController(animtortans);
  TurnBack();
}

void TortansAir::LeaveFirstForm() {
  Ground(false);
  Invoke(DECODED("StartTotortanss"), kFormChangeDelay);
}

void TortansAir::Kill() {
  // Once isKill is set, a further kill must not turn it about again.
  if (isKill) return;
  Ground(true);
  Die(true);
}
