#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Vec.h"

// The level hero as the level controller sees him. His class lives in player/, above this folder,
// so the controller keeps him by this face: the few calls of the level's flow, and what the coin
// shop needs to know to offer only what he can use.
class LevelHero : public Component {
 public:
  // Takes up the size and fire power the saved progress carries into this level.
  virtual void LoadValuePlayer() = 0;
  virtual void ZoomBigPlayer() = 0;
  virtual void Showlbscore(const std::string& text, Vector3 position) = 0;
  virtual bool IsSmall() const = 0;
  virtual bool HasFire() const = 0;
  virtual bool HasStar() const = 0;
};
