#pragma once

// The level's coin shop form as the level controller sees it (the form lives in front_end/): told
// before it opens what the hero has, so it offers only what he can use.
class LevelShop {
 public:
  virtual ~LevelShop() = default;
  virtual void StateShop(bool stateIsSmall, bool IsGun, bool unDying) = 0;
};
