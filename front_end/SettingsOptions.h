#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

class Button;

// The switches of the settings form beside the volumes: fullscreen (only with a window to switch),
// the thumb controls drawn on a desktop, and calm effects. Each shows ON or OFF and is kept at once.
class SettingsOptions : public Component {
 public:
  Ref<Button> btFullscreen, btThumbControls, btCalmEffects;

  void ToggleFullscreen();
  void ToggleThumbControls();
  void ToggleCalmEffects();
  // Shows what holds now (fullscreen may have been switched by its keys since).
  void Refresh();

 protected:
  void OnEnable() override { Refresh(); }
};
