/*
 * Lets the player give each action a new key or pad button. Rebind() remembers the chosen slot and
 * hands Capture() to the UI system, which calls it until it reports that the wait is over. A
 * usable press is bound on a copy of the bindings, and Apply() then puts that copy into use, saves
 * it and redraws the cells.
 */
#include "front_end/ControlsScreen.h"

#include <SDL.h>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/store/SettingsStore.h"
#include "engine/text/Translate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"

namespace {
// The same number means a pad button in one column and a key index in the other, so the slot must
// come with it.
std::string NameOf(ControlBindings::Slot slot, int input) {
  return slot.column == ControlBindings::kPadColumn ? ControlBindings::PadName(input) : ControlBindings::KeyName(input);
}
Label* CaptionOf(const Ref<Button>& b) {
  Button* button = b.get();
  return button ? button->gameObject().GetComponentInChildren<Label>(true) : nullptr;
}
}  // namespace

void ControlsScreen::Open() {
  waiting_.reset();
  Refresh();
  Say(_("CHOOSE ONE, THEN PRESS THE NEW KEY OR BUTTON"));
  if (GameObject* f = form.get()) f->SetActive(true);
}

void ControlsScreen::Close() {
  // With no slot waiting, a capture still installed ends at its next call without binding
  // anything.
  waiting_.reset();
  if (GameObject* f = form.get()) f->SetActive(false);
  if (onClosed) onClosed();
}

void ControlsScreen::Rebind(ControlBindings::Slot slot) {
  waiting_ = slot;
  const bool pad = slot.column == ControlBindings::kPadColumn;
  Say(Fill(pad ? _("PRESS A PAD BUTTON FOR {action}  (BACK CANCELS)") : _("PRESS A KEY FOR {action}  (ESC CANCELS)"),
           "action", _(ControlBindings::ActionName(slot.action))));
  if (Label* l = CaptionOf(cells[static_cast<size_t>(slot.action)][static_cast<size_t>(slot.column)])) l->SetText("?");
  Ref<ControlsScreen> self(this);
  // The capture may be called after this screen is gone; an empty Ref then ends it.
  world().Service<UiSystem>().SetKeyCapture(this, [self] { return !self || self->Capture(); });
}

// True means the wait is over, by a binding or a cancel; false keeps it open for another press.
bool ControlsScreen::Capture() {
  if (!waiting_) return true;
  const ControlBindings::Slot slot = *waiting_;
  const InputFrame& f = world().Service<Input>().frame();
  auto cancel = [this] {
    waiting_.reset();
    // Puts the real name back where Rebind() wrote "?".
    Refresh();
    Say(_("NOTHING CHANGED"));
    return true;
  };
  for (int i = 0; i < f.touchCount; ++i)
    if (f.touches[static_cast<size_t>(i)].phase == TouchPhase::Began) return cancel();
  // Both cancel in either column and are tested before the search below, so neither can be bound
  // from this screen.
  if (f.keysDown.test(static_cast<size_t>(InputFrame::KeyIndex(SDLK_ESCAPE))) ||
      (f.padDown >> SDL_CONTROLLER_BUTTON_BACK) & 1u)
    return cancel();

  int input = -1;
  if (slot.column == ControlBindings::kPadColumn) {
    // The lowest button wins when several go down in one frame: with bits 1 and 3 set, button 1 is
    // taken.
    for (int b = 0; b < 32 && input < 0; ++b)
      if ((f.padDown >> b) & 1u) input = b;
  } else {
    for (int k = 0; k < InputFrame::kKeyCount && input < 0; ++k)
      if (f.keysDown.test(static_cast<size_t>(k))) input = k;
    if (input >= 0 && !ControlBindings::BindableKey(input)) {
      Say(Fill(_("{key} IS THE SYSTEM'S; TRY ANOTHER"), "key", ControlBindings::KeyName(input)));
      // The slot is still waiting, so the player can press another key straight away.
      return false;
    }
  }
  if (input < 0) return false;

  ControlBindings bindings = world().Service<Input>().bindings();
  // Read before Bind() overwrites it, because the message needs it. If this slot held Z and
  // another held X, binding X here gives Z to the other slot, which Bind() returns.
  const int old = bindings.Get(slot);
  std::optional<ControlBindings::Slot> moved = bindings.Bind(slot, input);
  waiting_.reset();
  Apply(bindings);
  std::string said = std::string(_(ControlBindings::ActionName(slot.action))) + ": " + NameOf(slot, input);
  if (moved)
    said = Fill(Fill(Fill(_("{new} WAS {action}'S; SWAPPED FOR {old}"), "new", NameOf(slot, input)), "action",
                     _(ControlBindings::ActionName(moved->action))),
                "old", NameOf(*moved, old));
  Say(said);
  return true;
}

void ControlsScreen::ResetDefaults() {
  waiting_.reset();
  Apply(ControlBindings::Defaults());
  Say(_("BACK TO THE DEFAULTS"));
}

void ControlsScreen::Apply(const ControlBindings& bindings) {
  world().Service<Input>().SetBindings(bindings);
  SettingsStore& store = SettingsStore::Current();
  bindings.Save(store);
  store.Flush();
  // After SetBindings(), since the captions are read back from Input.
  Refresh();
}

void ControlsScreen::Refresh() {
  const ControlBindings& b = world().Service<Input>().bindings();
  for (int a = 0; a < kActions; ++a)
    for (int c = 0; c < kColumns; ++c) {
      const ControlBindings::Slot slot{static_cast<ControlAction>(a), c};
      if (Label* l = CaptionOf(cells[static_cast<size_t>(a)][static_cast<size_t>(c)]))
        l->SetText(NameOf(slot, b.Get(slot)));
    }
}

void ControlsScreen::Say(const std::string& text) {
  if (Label* l = lbStatus.get()) l->SetText(text);
}
