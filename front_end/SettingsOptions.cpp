/*
 * Handles the settings form's switches and language button. Each switch flips a value in the
 * shared DisplayOptions service, and Refresh then redraws the captions from what the service
 * reports. A language change reloads the menu scene, and g_reopen carries the request to show the
 * form again across that load.
 */
#include "front_end/SettingsOptions.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/store/SettingsStore.h"
#include "engine/text/Language.h"
#include "engine/text/Translate.h"
#include "engine/ui/Button.h"
#include "engine/ui/DisplayOptions.h"
#include "engine/ui/Label.h"
#include "front_end/OneStartManager.h"

namespace {
// Kept outside the component, which does not outlive the reload; MenuControlManager::Start
// collects it through TakeReopen.
bool g_reopen = false;

void Caption(const Ref<Button>& b, std::string_view text) {
  if (Button* button = b.get())
    if (Label* l = button->gameObject().GetComponentInChildren<Label>(true)) l->SetText(text);
}
void Show(const Ref<Button>& b, bool on) { Caption(b, on ? _("ON") : _("OFF")); }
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

void SettingsOptions::NextLanguage() {
  // "" (the system's) first, then the offered ones in order.
  const auto& offered = Language::Offered();
  const std::string chosen = Language::Chosen();
  // Stands when the current choice matches no offered language, as with the system's choice.
  // front() needs the offered list to hold at least one entry.
  std::string next = offered.front();
  for (size_t i = 0; i < offered.size(); ++i)
    if (offered[i] == chosen) next = i + 1 < offered.size() ? offered[i + 1] : "";
  Language::Choose(next);
  SettingsStore::Current().Flush();
  // Every text of the menu was put in place when it was built: build it again.
  g_reopen = world().LoadScene(OneStartManager::MainMenuScene());
  Refresh();
}

bool SettingsOptions::TakeReopen() {
  const bool reopen = g_reopen;
  g_reopen = false;
  return reopen;
}

void SettingsOptions::Refresh() {
  const auto& display = world().Service<DisplayOptions>();
  Show(btFullscreen, display.fullscreen());
  Show(btThumbControls, display.thumbControls());
  Show(btCalmEffects, display.calmEffects());
  // Without a window there is nothing to switch, so the button is disabled but still shows its
  // state.
  if (Button* b = btFullscreen.get()) b->SetInteractable(display.hasWindow());
  const std::string chosen = Language::Chosen();
  Caption(btLanguage, chosen.empty() ? std::string(_("SYSTEM")) : Language::NativeName(chosen));
}
