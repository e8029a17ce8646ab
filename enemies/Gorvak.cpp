/*
 * Runs a boss as a timed loop: AIBoss acts on eState, chooses the next state and schedules itself
 * again until Kill cancels it. Side markers set the direction of later walks, and fireballs add up
 * in NumberDie until the last one kills.
 */
#include "enemies/Gorvak.h"

#include "core/ControlManager.h"
#include "core/EncryptManager.h"
#include "enemies/ControlGorvak.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Collider2D.h"

void Gorvak::Awake() {
  // The base call comes first because AIBoss already needs the animator and body it finds.
  Enemy::Awake();
  IsDying = false;  // awake from the start
  AIBoss();
}

void Gorvak::AIBoss() {
  Animator* anim = _animator.get();
  Body2D* body = _body2D.get();
  switch (eState) {
    case StateBoss::Jump:
      if (anim) anim->SetTrigger(DECODED("Jump"));
      if (body) body->setVelocity({0, world().random().Range(kJumpMin, kJumpMax)});
      // A drawn 1 brings a walk next, otherwise another jump; a walk is always followed by a jump.
      eState = world().random().Range(0, 2) == 1 ? StateBoss::WalkUp : StateBoss::Jump;
      break;
    case StateBoss::WalkUp:
      if (anim) anim->SetTrigger(DECODED("Walk"));
      PlayClip(gameObject(), audiobossWalk);
      if (body) body->setVelocity({statewalk, 0});
      eState = StateBoss::Jump;
      break;
    default: return;  // authored to stand: it never acts
  }
  Invoke(DECODED("AIBoss"), kStepTime);
}

void Gorvak::Gun() {
  PlayClip(gameObject(), audiobossGun);
  ControlGorvak::Breathe(listBuilet, numberGun, transform());
}

void Gorvak::MoveGun(GameObject& obj) { ControlGorvak::Fly(obj, transform()); }

void Gorvak::TagEntered(Collider2D& other, const std::string& tag) {
  GameObject& o = other.gameObject();
  if (tag == "Bullet") {
    BurstOnly(o);
    ActiveDie();
  } else if (o.name == "CheckLeft") {
    statewalk = kWalk;  // from the next walk on; this one goes on
  } else if (o.name == "CheckRight") {
    statewalk = -kWalk;
  }
}

void Gorvak::ActiveDie() {
  PlayHitSound();
  // Counting from 0, exactly kHitsToKill hits are needed. If it were 5, four hits would raise
  // NumberDie to 4, and the fifth would find 4 > 3 and kill.
  if (NumberDie > kHitsToKill - 2) {
    if (ControlManager* level = ControlManager::Instance()) level->Showlbscore(kKillScore, Position());
    Kill();
  } else {
    ++NumberDie;
  }
}

void Gorvak::Kill() {
  if (isKill) return;
  // The flag is set here, so Die must run unguarded; guarded, it would see isKill and return at
  // once.
  isKill = true;
  ControlManager::SetKillBoss();
  (void)ControlManager::GetKillBoss();
  // The body stays for a while after death, and a pending step would give it a new velocity.
  CancelInvoke(DECODED("AIBoss"));
  if (Animator* anim = _animator.get()) anim->setEnabled(false);
  // Kit collider and box off, so it falls through its floor, upside down, and goes 3 s later.
  Die(true, /*guarded=*/false, /*counted=*/false);
}
