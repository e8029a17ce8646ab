#pragma once
#include "engine/Ref.h"
#include "engine/Sequence.h"

class GameObject;
class SmartPlatformController;

// The end of a level for its hero: the flag he catches (its points, the flag lowered, then he
// walks on by himself) and the castle he enters (the fireworks, the level won, the next one loaded).
class HeroLevelEnd {
 public:
  explicit HeroLevelEnd(SmartPlatformController& hero) : hero_(hero) {}
  // Bound to one controller: a copy would work on the wrong one.
  HeroLevelEnd(const HeroLevelEnd&) = delete;
  // A cloned controller's part stays bound to its own controller: assigning copies nothing.
  HeroLevelEnd& operator=(const HeroLevelEnd&) { return *this; }

  void Flag(GameObject* objFlag, int numcoin);
  // The won level's tally, shown as the hero enters the castle.
  void ShowTally();
  Sequence NextLevel();

 private:
  Sequence Lowered(Ref<GameObject> flag);

  SmartPlatformController& hero_;
};
