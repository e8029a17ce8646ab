#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

class Button;

// The switches of the settings form beside the volumes: fullscreen (only with a window to switch),
// the thumb controls drawn on a desktop, and calm effects. Each shows ON or OFF and is kept at once.
// The language button steps through the system's choice and each language the game speaks.
class SettingsOptions : public Component {
 public:
  Ref<Button> btFullscreen, btThumbControls, btCalmEffects, btLanguage;

  void ToggleFullscreen();
  void ToggleThumbControls();
  void ToggleCalmEffects();
  // Saves the next language and builds the menu again in it, with this form open.
  void NextLanguage();
  // True once after NextLanguage: the rebuilt menu opens its settings form again.
  static bool TakeReopen();
  // Shows what holds now (fullscreen may have been switched by its keys since).
  void Refresh();

 protected:
  void OnEnable() override { Refresh(); }
};
