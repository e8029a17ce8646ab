/*
 * Fills panels that the caller has already built with the controls of the settings, Controls and
 * Assist forms. Each method adds a screen component to the form or panel, makes the buttons,
 * stores them in that component's fields and then points their clicks at its operations. The
 * handlers hold the component through a Ref, so a click after it is gone does nothing. The
 * returned parts give the caller the buttons it may still need to wire or restyle.
 */
#include "scenes/SettingsForms.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/text/Translate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/UiForm.h"
#include "engine/ui/UiKit.h"
#include "engine/text/Translate.h"
#include "front_end/AssistScreen.h"
#include "front_end/ControlsScreen.h"
#include "front_end/SettingsOptions.h"
#include "scenes/ScreenParts.h"

namespace {
using SP = ScreenParts;
using Style = UiKit::Style;
constexpr Vector2 kMiddle{0.5f, 0.5f}, kLeft{0, 0.5f}, kRight{1, 0.5f}, kBottom{0.5f, 1};

// Makes one row: a caption at the left and a button at the right. The panel's object must carry a
// Picture, whose width sets the caption's room: 800 wide with a 160 button leaves 800 - 56 - 160 -
// 56 - 16 = 512 units, the 16 being the gap between the two.
Button* Switch(Transform* panel, const char* caption, float y, float width = 160) {
  // The caption has the row up to the button.
  const float room = panel->gameObject().GetComponent<Picture>()->size.x - 56 - width - 56 - 16;
  SP::Ink(UiKit::Fit(UiKit::Text(panel, caption, kLeft, {56, y - 2}, 4), {room, 40}));
  return UiKit::TextButton(panel, _("OFF"), kRight, {-56, y}, {width, 60}, Style::Blue);
}

// Returns null, changing nothing, when the button has no label beneath it.
Label* SmallCaption(Button* b) {
  Label* l = b->gameObject().GetComponentInChildren<Label>(true);
  if (l) l->fontSize = 3;
  return l;
}
}  // namespace

SettingsForms::OptionsParts SettingsForms::AddOptions(Picture* panel, float firstRow) {
  OptionsParts parts;
  Transform* p = &panel->transform();
  auto* options = panel->gameObject().AddComponent<SettingsOptions>();
  options->btFullscreen = Switch(p, _("FULLSCREEN"), firstRow);
  options->btThumbControls = Switch(p, _("THUMB CONTROLS"), firstRow + 70);
  options->btCalmEffects = Switch(p, _("CALM EFFECTS"), firstRow + 140);
  options->btLanguage = Switch(p, _("LANGUAGE"), firstRow + 210, 260);
  // The buttons must be in the fields by now, since the handlers are hung on what the fields hold.
  SP::OnClick(options->btFullscreen.get(), SP::Call(options, &SettingsOptions::ToggleFullscreen));
  SP::OnClick(options->btThumbControls.get(), SP::Call(options, &SettingsOptions::ToggleThumbControls));
  SP::OnClick(options->btCalmEffects.get(), SP::Call(options, &SettingsOptions::ToggleCalmEffects));
  SP::OnClick(options->btLanguage.get(), SP::Call(options, &SettingsOptions::NextLanguage));
  parts.options = options;
  // The bottom row, left of the form's OK, which the menu puts at its right.
  parts.assist = UiKit::TextButton(p, _("ASSIST"), kBottom, {-240, -30}, {220, 84}, Style::Gold);
  // Assist and Controls get no click handler here; the caller sets them through the returned
  // parts. At 220 wide and 240 apart, they leave a gap of 20.
  parts.controls = UiKit::TextButton(p, _("CONTROLS"), kBottom, {0, -30}, {220, 84}, Style::Gold);
  return parts;
}

SettingsForms::ControlsParts SettingsForms::FillControls(GameObject* form, Picture* panel) {
  ControlsParts parts;
  Transform* p = &panel->transform();
  auto* screen = form->AddComponent<ControlsScreen>();
  screen->form = form;
  constexpr float kColumnX[] = {-40, 200, 430};
  // N_ only marks the words for translation, which a constant table allows; the lookup is done by
  // _() in the loop below.
  constexpr const char* kHeads[] = {N_("KEY"), N_("OR KEY"), N_("GAMEPAD")};
  for (int c = 0; c < ControlBindings::kColumns; ++c)
    SP::Ink(UiKit::Text(p, _(kHeads[c]), kMiddle, {kColumnX[c], -218}, 3));
  for (int a = 0; a < ControlBindings::kActionCount; ++a) {
    // Rows are 60 apart and cells 52 high, which leaves 8 between them. Action 0 sits at -160 and
    // action 5 at 140; an action 6 would land at 200, on the status line, so a longer list needs a
    // new layout.
    const float y = -160.0f + 60.0f * static_cast<float>(a);
    const auto action = static_cast<ControlAction>(a);
    SP::Ink(UiKit::Text(p, _(ControlBindings::ActionName(action)), kLeft, {56, y - 2}, 4));
    for (int c = 0; c < ControlBindings::kColumns; ++c) {
      const Style style = c == ControlBindings::kPadColumn ? Style::Green : Style::Blue;
      Button* cell = UiKit::TextButton(p, "-", kMiddle, {kColumnX[c], y}, {220, 52}, style);
      SmallCaption(cell);
      screen->cells[static_cast<size_t>(a)][static_cast<size_t>(c)] = cell;
      // Rebind needs to know which cell was pressed, so this handler is written out instead of
      // using Call, which takes operations without arguments. The action and column are copied, as
      // the loop variables are gone by the time of a click.
      Ref<ControlsScreen> self(screen);
      SP::OnClick(cell, [self, action, c] {
        if (ControlsScreen* s = self.get()) s->Rebind({action, c});
      });
    }
  }
  Label* status = SP::Ink(UiKit::Text(p, "", kMiddle, {0, 200}, 3));
  UiKit::Fit(status, {1040, 40});
  screen->lbStatus = status;
  parts.reset = UiKit::TextButton(p, _("DEFAULTS"), kBottom, {-150, -28}, {260, 76}, Style::Red);
  parts.back = UiKit::TextButton(p, _("OK"), kBottom, {150, -28}, {260, 76});
  SP::OnClick(parts.reset, SP::Call(screen, &ControlsScreen::ResetDefaults));
  SP::OnClick(parts.back, SP::Call(screen, &ControlsScreen::Close));
  // The form must already have its UiForm. Going back runs the same Close as the OK button.
  auto* keys = form->GetComponent<UiForm>();
  keys->firstFocus = screen->cells[static_cast<size_t>(ControlAction::Jump)][0];
  keys->onBack = SP::Call(screen, &ControlsScreen::Close);
  parts.screen = screen;
  return parts;
}

SettingsForms::AssistParts SettingsForms::FillAssist(GameObject* form, Picture* panel) {
  AssistParts parts;
  Transform* p = &panel->transform();
  auto* screen = form->AddComponent<AssistScreen>();
  screen->form = form;
  const char* about[] = {_("HELP FOR A HARD LEVEL."), _("A LEVEL WON WITH AN ASSIST ON SETS NO RECORD.")};
  for (int i = 0; i < 2; ++i) {
    Label* line = SP::Ink(UiKit::Text(p, about[i], kMiddle, {0, -150.0f + 30 * static_cast<float>(i)}, 3));
    // The fixed width makes a long translation shrink rather than leave the panel; 28 high fits
    // the 30 units between the two lines.
    line->size = {680, 28};
    line->shrinkToFit = true;
  }
  screen->btSpeed = Switch(p, _("GAME SPEED"), -60);
  screen->btPits = Switch(p, _("NO PIT FALLS"), 10);
  screen->btHearts = Switch(p, _("EXTRA HEARTS"), 80);
  SP::OnClick(screen->btSpeed.get(), SP::Call(screen, &AssistScreen::NextSpeed));
  SP::OnClick(screen->btPits.get(), SP::Call(screen, &AssistScreen::TogglePits));
  SP::OnClick(screen->btHearts.get(), SP::Call(screen, &AssistScreen::ToggleHearts));
  parts.back = UiKit::TextButton(p, _("OK"), kBottom, {0, -30}, {220, 84});
  SP::OnClick(parts.back, SP::Call(screen, &AssistScreen::Close));
  auto* keys = form->GetComponent<UiForm>();
  // Set after the switches are made, because it takes the button from the field.
  keys->firstFocus = screen->btSpeed.get();
  keys->onBack = SP::Call(screen, &AssistScreen::Close);
  parts.screen = screen;
  return parts;
}
