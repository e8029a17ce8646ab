/*
 * Shows the assist settings on three buttons and changes them. Each tap writes the new value to
 * AssistOptions and then redraws the captions from there, so the screen keeps no copy of its own.
 */
#include "front_end/AssistScreen.h"

#include <string>

#include "core/AssistOptions.h"
#include "engine/GameObject.h"
#include "engine/text/Translate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace {
void Caption(const Ref<Button>& b, const std::string& text) {
  if (Button* button = b.get())
    if (Label* l = button->gameObject().GetComponentInChildren<Label>(true)) l->SetText(text);
}
const char* OnOff(bool on) { return on ? _("ON") : _("OFF"); }
}  // namespace

void AssistScreen::Open() {
  // Before the form is shown, so that it does not appear with old captions.
  Refresh();
  if (GameObject* f = form.get()) f->SetActive(true);
}

void AssistScreen::Close() {
  if (GameObject* f = form.get()) f->SetActive(false);
  // Called last, so the listener finds the form already hidden.
  if (onClosed) onClosed();
}

void AssistScreen::NextSpeed() {
  AssistOptions::SetSpeedPercent(AssistOptions::NextSpeed(AssistOptions::SpeedPercent()));
  Refresh();
}

void AssistScreen::TogglePits() {
  // The new value is the opposite of the stored one, not of the caption.
  AssistOptions::SetSafePits(!AssistOptions::SafePits());
  Refresh();
}

void AssistScreen::ToggleHearts() {
  AssistOptions::SetExtraHearts(!AssistOptions::ExtraHearts());
  Refresh();
}

void AssistScreen::Refresh() {
  Caption(btSpeed, std::to_string(AssistOptions::SpeedPercent()) + " %");
  Caption(btPits, OnOff(AssistOptions::SafePits()));
  Caption(btHearts, OnOff(AssistOptions::ExtraHearts()));
}
