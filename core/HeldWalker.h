#pragma once

// An enemy the level holds still behind the intro curtain (enemies/ implement it); the level
// controller sets it walking when the curtain has opened.
class HeldWalker {
 public:
  virtual ~HeldWalker() = default;
  virtual void StartWalking() = 0;
};
