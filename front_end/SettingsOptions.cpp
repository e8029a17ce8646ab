#include "front_end/SettingsOptions.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/DisplayOptions.h"
#include "engine/ui/Label.h"

namespace {
void Show(const Ref<Button>& b, bool on) {
  if (Button* button = b.get())
    if (Label* l = button->gameObject().GetComponentInChildren<Label>(true)) l->SetText(on ? "ON" : "OFF");
}
}  // namespace

void SettingsOptions::ToggleFullscreen() {
  auto& display = world().Service<DisplayOptions>();
  display.SetFullscreen(!display.fullscreen());
  Refresh();
}

void SettingsOptions::ToggleThumbControls() {
  auto& display = world().Service<DisplayOptions>();
  display.SetThumbControls(!display.thumbControls());
  Refresh();
}

void SettingsOptions::ToggleCalmEffects() {
  auto& display = world().Service<DisplayOptions>();
  display.SetCalmEffects(!display.calmEffects());
  Refresh();
}

void SettingsOptions::Refresh() {
  const auto& display = world().Service<DisplayOptions>();
  Show(btFullscreen, display.fullscreen());
  Show(btThumbControls, display.thumbControls());
  Show(btCalmEffects, display.calmEffects());
  if (Button* b = btFullscreen.get()) b->SetInteractable(display.hasWindow());
}
