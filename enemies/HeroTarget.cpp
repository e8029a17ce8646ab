/*
 * Settles at construction which kind of hero the object is, then passes every question and order
 * to that hero's own component. At most one of life_ and runner_ is set, so testing life_ first is
 * enough to choose. It keeps a reference to the object and plain pointers into it, so it must not
 * outlive the hero.
 */
#include "enemies/HeroTarget.h"

#include "engine/GameObject.h"
#include "engine/physics/Body2D.h"
#include "player/EventPlayer.h"
#include "player/PlatformCharacterController.h"
#include "player/PlatformCharacterInput.h"

HeroTarget::HeroTarget(GameObject& hero) : hero_(hero) {
  // The runner's object is checked first: it is the one with a controller of its own for bounces.
  runner_ = hero.GetComponent<PlatformCharacterController>();
  if (!runner_) life_ = hero.GetComponent<EventPlayer>();
}

PlatformCharacterInput* HeroTarget::runnerLife() const {
  // Looked up on each call. It can be null for a runner too, even though found() is true for him;
  // questions then get a default answer and orders do nothing.
  return runner_ ? hero_.GetComponent<PlatformCharacterInput>() : nullptr;
}

bool HeroTarget::unDying() const {
  if (life_) return life_->unDying;
  PlatformCharacterInput* r = runnerLife();
  return r && r->unDying;
}

bool HeroTarget::IsResetState() const {
  if (life_) return life_->IsResetState;
  PlatformCharacterInput* r = runnerLife();
  return r && r->IsResetState;
}

bool HeroTarget::stateIsSmall() const {
  if (life_) return life_->stateIsSmall;
  PlatformCharacterInput* r = runnerLife();
  // Without a life component the hero counts as small, whereas the two questions above answer
  // false.
  return !r || r->stateIsSmall;
}

void HeroTarget::ActionDie() {
  if (life_) life_->ActionDie();
  else if (PlatformCharacterInput* r = runnerLife()) r->ActionDie();
}

void HeroTarget::ZoomSmallPlayer() {
  if (life_) life_->ZoomSmallPlayer();
  else if (PlatformCharacterInput* r = runnerLife()) r->ZoomSmallPlayer();
}

void HeroTarget::Showlbscore(const std::string& text, Vector3 position) {
  if (life_) life_->Showlbscore(text, position);
  else if (PlatformCharacterInput* r = runnerLife()) r->Showlbscore(text, position);
}

void HeroTarget::Bounce(float impulse, float runnerFactor) {
  if (runner_) {
    runner_->PlatformCharacterPhysics().Velocity(Vector3(hero_.transform().up()) *
                                                 (runner_->JumpingSpeed() * runnerFactor));
    return;
  }
  Body2D* body = hero_.GetComponent<Body2D>();
  if (!body) return;
  // An impulse adds to the present velocity, so a fast fall left in place would eat up part of the
  // bounce.
  body->setVelocity({body->velocity().x, 0});
  body->AddForce(hero_.transform().up() * impulse, ForceMode2D::Impulse);
}
