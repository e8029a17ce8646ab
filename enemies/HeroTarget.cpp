/*
 * Sends each question or command about a touched hero either to the runner hooks or to the
 * EventPlayer found on the object. The constructor settles which once, so at most one of life_ and
 * runner_ is set afterwards. With neither, the state queries give fixed defaults and the life
 * commands do nothing.
 */
#include "enemies/HeroTarget.h"

#include "engine/GameObject.h"
#include "engine/physics/Body2D.h"
#include "player/EventPlayer.h"

HeroTarget::HeroTarget(GameObject& hero) : hero_(hero) {
  // The runner's object is checked first: it is the one with a controller of its own for bounces.
  runner_ = runner.isRunner && runner.isRunner(hero);
  if (!runner_) life_ = hero.GetComponent<EventPlayer>();
}

bool HeroTarget::unDying() const {
  if (life_) return life_->unDying;
  return runner_ && runner.state && runner.state(hero_).unDying;
}

bool HeroTarget::IsResetState() const {
  if (life_) return life_->IsResetState;
  return runner_ && runner.state && runner.state(hero_).IsResetState;
}

bool HeroTarget::stateIsSmall() const {
  if (life_) return life_->stateIsSmall;
  // Falls back to true, unlike the two flags above: a hero with no state to ask counts as small.
  return !runner_ || !runner.state || runner.state(hero_).stateIsSmall;
}

void HeroTarget::ActionDie() {
  if (life_) life_->ActionDie();
  else if (runner_ && runner.actionDie) runner.actionDie(hero_);
}

void HeroTarget::ZoomSmallPlayer() {
  if (life_) life_->ZoomSmallPlayer();
  else if (runner_ && runner.zoomSmall) runner.zoomSmall(hero_);
}

void HeroTarget::Showlbscore(const std::string& text, Vector3 position) {
  if (life_) life_->Showlbscore(text, position);
  else if (runner_ && runner.showlbscore) runner.showlbscore(hero_, text, position);
}

void HeroTarget::Bounce(float impulse, float runnerFactor) {
  if (runner_) {
    if (runner.bounce) runner.bounce(hero_, runnerFactor);
    return;
  }
  Body2D* body = hero_.GetComponent<Body2D>();
  if (!body) return;
  // Clearing the vertical speed first gives the same rise after landing at -2 or at -12.
  body->setVelocity({body->velocity().x, 0});
  body->AddForce(hero_.transform().up() * impulse, ForceMode2D::Impulse);
}
