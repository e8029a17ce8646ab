#pragma once
#include <string>

#include "engine/Vec.h"

class EventPlayer;
class GameObject;
class PlatformCharacterController;
class PlatformCharacterInput;

// The hero an enemy touched, seen the same way whichever hero it is: the level hero (its
// EventPlayer) or the practice run's runner hero (its PlatformCharacterController and
// PlatformCharacterInput). An object that is neither is no target.
class HeroTarget {
 public:
  explicit HeroTarget(GameObject& hero);

  bool found() const { return life_ || runner_; }
  bool isRunner() const { return runner_ != nullptr; }
  GameObject& object() const { return hero_; }
  EventPlayer* life() const { return life_; }

  bool unDying() const;
  bool IsResetState() const;
  bool stateIsSmall() const;
  void ActionDie();
  void ZoomSmallPlayer();
  void Showlbscore(const std::string& text, Vector3 position);

  // The stomp bounce: the runner's velocity is set from its jumping speed; the level hero keeps its
  // horizontal speed, loses its vertical one and gets an impulse along its up direction. Either way
  // the bounce is the same whatever speed the hero landed with.
  void Bounce(float impulse, float runnerFactor);

 private:
  GameObject& hero_;
  PlatformCharacterInput* runnerLife() const;

  EventPlayer* life_ = nullptr;
  PlatformCharacterController* runner_ = nullptr;
};
