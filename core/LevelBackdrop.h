#pragma once

// The level's backdrop strip (level_objects/ implement it): when the level controller moves it
// beside the hero at a checkpoint, its panels are laid out afresh from there.
class LevelBackdrop {
 public:
  virtual ~LevelBackdrop() = default;
  virtual void ResetDefaul() = 0;
};
