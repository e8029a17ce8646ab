#pragma once

// A brick-break effect of the level controller's pool (level_objects/ implement it): placed where
// a brick broke, then started.
class BrickBurst {
 public:
  virtual ~BrickBurst() = default;
  virtual void StartBroken() = 0;
};
