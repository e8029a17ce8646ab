#pragma once

class GameObject;
class GhostHero;
class TrialClock;
class World;

// What a level adds for racing: the recorder of the hero's track on every run, and in a time trial
// the run timer on the display and the ghost of the level's best run.
class RaceParts {
 public:
  struct Parts {
    TrialClock* clock = nullptr;
    GhostHero* ghost = nullptr;
  };
  static Parts Add(World& world, int level, GameObject& hero, GameObject& display);
};
