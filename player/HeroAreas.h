#pragma once
#include <vector>

#include "engine/Ref.h"

class Collider2D;
class SmartPlatformController;

// What the level hero's trigger areas do, by the area's tag: pickups, hazards, the pipe markers,
// the flags, the castle and the water. The head sensors are boxes of his body too, so an area is
// entered when the first of his boxes meets it and left when the last one does.
class HeroAreas {
 public:
  explicit HeroAreas(SmartPlatformController& hero);
  // Bound to one controller: a copy would work on the wrong one.
  HeroAreas(const HeroAreas&) = delete;
  // A cloned controller's part stays bound to its own controller: assigning copies nothing.
  HeroAreas& operator=(const HeroAreas&) { return *this; }

  void Enter(Collider2D& area);
  void Exit(Collider2D& area);

 private:
  // True when this is the first of the hero's boxes in the area.
  bool CountEnter(Collider2D& area);
  // True when this was the last.
  bool CountExit(Collider2D& area);

  struct Touching {
    Ref<Collider2D> area;
    int boxes;
  };
  SmartPlatformController& hero_;
  std::vector<Touching> touching_;
};
