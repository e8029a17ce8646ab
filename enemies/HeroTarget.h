#pragma once
#include <functional>
#include <string>

#include "engine/Vec.h"

class EventPlayer;
class GameObject;

// The hero an enemy touched, seen the same way whichever hero it is: the level hero (its
// EventPlayer) or the practice run's runner hero, whose classes are reached through the hooks below
// so that the enemies need none of its headers. An object that is neither is no target.
class HeroTarget {
 public:
  struct RunnerState {
    bool unDying = false;
    bool IsResetState = false;
    bool stateIsSmall = true;
  };
  // Set by whoever builds the runner hero; unset hooks leave every object a non-runner.
  struct RunnerHooks {
    std::function<bool(const GameObject&)> isRunner;  // carries the runner's controller
    std::function<RunnerState(const GameObject&)> state;
    // Velocity := the hero's up direction x factor x its jumping speed.
    std::function<void(GameObject&, float factor)> bounce;
    std::function<void(GameObject&)> actionDie;
    std::function<void(GameObject&)> zoomSmall;
    std::function<void(GameObject&, const std::string&, Vector3)> showlbscore;
  };
  static inline RunnerHooks runner;

  explicit HeroTarget(GameObject& hero);

  bool found() const { return life_ || runner_; }
  bool isRunner() const { return runner_; }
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
  EventPlayer* life_ = nullptr;
  bool runner_ = false;
};
