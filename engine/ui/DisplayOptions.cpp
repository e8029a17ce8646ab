/*
 * Keeps the choices in memory for quick reading; a change to a stored choice goes to the current
 * settings store at once, and the thumb controls are also passed on to the UI system.
 */
#include "engine/ui/DisplayOptions.h"

#include "engine/World.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UiSystem.h"

DisplayOptions::DisplayOptions(World& world) : WorldSystem(world) {}

void DisplayOptions::Load(const SettingsStore& store) {
  thumbControls_ = store.GetInt(kThumbControlsKey, 0) != 0;
  calmEffects_ = store.GetInt(kCalmEffectsKey, 0) != 0;
  world_.Service<UiSystem>().SetShowControlsOnDesktop(thumbControls_);
}

void DisplayOptions::SetFullscreen(bool on) {
  // With no window hook set this does nothing, and fullscreen() goes on reading false unless
  // readFullscreen is set.
  if (applyFullscreen) applyFullscreen(on);
}

void DisplayOptions::SetThumbControls(bool on) {
  thumbControls_ = on;
  SettingsStore::Current().SetInt(kThumbControlsKey, on ? 1 : 0);
  world_.Service<UiSystem>().SetShowControlsOnDesktop(on);
}

void DisplayOptions::SetCalmEffects(bool on) {
  calmEffects_ = on;
  SettingsStore::Current().SetInt(kCalmEffectsKey, on ? 1 : 0);
}
