#pragma once
#include "core/LevelBackdrop.h"
#include "engine/Component.h"

class Transform;

// The level backdrop as an endless strip of three panels, children of this group, each 1280 units
// wide in the group's space; BackgroundEvent moves each panel the clean-up area meets to the front.
class BackgroundSetting : public Component, public LevelBackdrop {
 public:
  static constexpr float kPanelWidth = 1280;

  Transform* bg1 = nullptr;
  Transform* bg2 = nullptr;
  Transform* bg3 = nullptr;

  // Lays the panels out side by side from the group's origin.
  void ResetDefaul() override;
};
