// The Controls form and the display switches of the settings form.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/DisplayOptions.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "front_end/ControlsScreen.h"
#include "front_end/SettingsOptions.h"
#include "tests/front_end/FrontEndWorld.h"

namespace {

using Slot = ControlBindings::Slot;
// Both the frame's key sets and the bindings are indexed by this number, not by the SDL keycode
// itself.
int Key(SDL_Keycode k) { return InputFrame::KeyIndex(k); }

class ControlsFormTest : public testing::Test {
 protected:
  // The form is still closed when it is looked up, hence the true in the search. Opening it here
  // gives each test a form with its cells ready to press.
  void SetUp() override {
    ASSERT_TRUE(t.world.LoadSceneNow(OneStartManager::MainMenuScene()));
    t.Frames(1);
    screen = t.world.FindObjectOfType<ControlsScreen>(true);
    ASSERT_NE(screen, nullptr);
    screen->Open();
  }
  // Runs even when a test stops at a failed assertion, so a half-finished rebinding does not stay
  // in the Input service.
  void TearDown() override { input().SetBindings(ControlBindings::Defaults()); }
  Input& input() { return t.world.Service<Input>(); }
  std::string Caption(ControlAction a, int column) {
    Button* b = screen->cells[static_cast<size_t>(a)][static_cast<size_t>(column)].get();
    return b->gameObject().GetComponentInChildren<Label>(true)->text();
  }
  std::string Status() { return screen->lbStatus->text(); }
  // Plays a press as two frames: one with the key both newly down and held, then an empty one that
  // releases it, so the next Press() counts as new. When padButton is 0 or more the key is ignored
  // and one bit is set, for example button 3 gives the mask 8.
  void Press(SDL_Keycode key, int padButton = -1) {
    InputFrame f;
    if (padButton >= 0) f.pad = f.padDown = 1u << padButton;
    else f.keys.set(static_cast<size_t>(Key(key))), f.keysDown = f.keys;
    input().PlayFrame(f);
    t.Frames(1);
    input().PlayFrame(InputFrame{});
    t.Frames(1);
  }
  // Calls the cell's click handler directly; after it the slot waits for the next Press().
  void Choose(ControlAction a, int column) {
    screen->cells[static_cast<size_t>(a)][static_cast<size_t>(column)]->onClick();
    t.Frames(1);
  }
  FrontEndWorld t;
  ControlsScreen* screen = nullptr;
};

TEST_F(ControlsFormTest, OnePressRebindsSwapsConflictsAndIsSavedAtOnce) {
  EXPECT_EQ(Caption(ControlAction::Jump, 0), "C");
  Choose(ControlAction::Jump, 0);
  EXPECT_EQ(Caption(ControlAction::Jump, 0), "?");
  EXPECT_TRUE(t.world.Service<UiSystem>().capturing());
  Press(SDLK_DOWN);  // a menu key while waiting is the new key, not a move
  EXPECT_EQ(Caption(ControlAction::Jump, 0), "DOWN");
  // DOWN already belonged to the Down action, so the two trade keys: Down receives Jump's old C,
  // and neither is left without a key in this column.
  EXPECT_EQ(Caption(ControlAction::Down, 0), "C");
  EXPECT_NE(Status().find("SWAPPED FOR C"), std::string::npos) << Status();
  EXPECT_EQ(input().bindings().key(ControlAction::Jump, 0), Key(SDLK_DOWN));
  // A separate object filled from the store proves the change was written, since no save call was
  // made; the live bindings alone would not show that.
  ControlBindings saved;
  saved.Load(SettingsStore::Current());
  EXPECT_EQ(saved, input().bindings()) << "a restart reads what the form showed";

  // Escape cancels; the window's keys are refused and the slot still waits.
  Choose(ControlAction::Fire, 1);
  Press(SDLK_ESCAPE);
  EXPECT_EQ(Caption(ControlAction::Fire, 1), "LEFT CTRL");
  EXPECT_FALSE(screen->waiting());
  EXPECT_TRUE(screen->form->activeSelf()) << "Escape while waiting does not close the form";
  // Escape ended the earlier wait, so the slot has to be chosen again. The refused Alt key does
  // not end it, which is why K below lands in the same slot without another Choose().
  Choose(ControlAction::Fire, 1);
  Press(SDLK_LALT);
  EXPECT_TRUE(screen->waiting());
  Press(SDLK_k);
  EXPECT_EQ(input().bindings().key(ControlAction::Fire, 1), Key(SDLK_k));

  // The pad column takes pad buttons only.
  Choose(ControlAction::Pause, ControlBindings::kPadColumn);
  Press(SDLK_j);
  EXPECT_TRUE(screen->waiting());
  Press(SDLK_UNKNOWN, SDL_CONTROLLER_BUTTON_Y);
  EXPECT_EQ(Caption(ControlAction::Pause, ControlBindings::kPadColumn), "Y");

  // Undoes the swap, the K and the Y together, and has to write the store as well as the live
  // bindings.
  screen->ResetDefaults();
  EXPECT_EQ(input().bindings(), ControlBindings::Defaults());
  saved.Load(SettingsStore::Current());
  EXPECT_EQ(saved, ControlBindings::Defaults());
  EXPECT_EQ(Caption(ControlAction::Jump, 0), "C");
}

TEST_F(ControlsFormTest, DisplaySwitchesAreKeptAndTheFullscreenOneNeedsAWindow) {
  auto* options = t.world.FindObjectOfType<SettingsOptions>(true);
  ASSERT_NE(options, nullptr);
  options->Refresh();
  EXPECT_FALSE(options->btFullscreen->interactable()) << "a headless run has no window to switch";
  auto caption = [](const Ref<Button>& b) { return b->gameObject().GetComponentInChildren<Label>(true)->text(); };
  options->ToggleThumbControls();
  options->ToggleCalmEffects();
  EXPECT_EQ(caption(options->btThumbControls), "ON");
  EXPECT_TRUE(t.world.Service<UiSystem>().showControlsOnDesktop());
  EXPECT_EQ(SettingsStore::Current().GetInt(DisplayOptions::kThumbControlsKey), 1);
  EXPECT_EQ(SettingsStore::Current().GetInt(DisplayOptions::kCalmEffectsKey), 1);

  // A second World has services of its own, so what it reports after Load() can only have come
  // through the store.
  World next;  // the next run
  next.Service<DisplayOptions>().Load(SettingsStore::Current());
  EXPECT_TRUE(next.Service<DisplayOptions>().calmEffects());
  EXPECT_TRUE(next.Service<UiSystem>().showControlsOnDesktop());

  // These two hooks take the place of a window: applying writes the local flag and reading returns
  // it. Once they are set the button becomes usable, but only Refresh() brings that to the form,
  // so it is called again before the toggle.
  bool full = false;
  auto& display = t.world.Service<DisplayOptions>();
  display.applyFullscreen = [&](bool on) { full = on; };
  display.readFullscreen = [&] { return full; };
  options->Refresh();
  EXPECT_TRUE(options->btFullscreen->interactable());
  options->ToggleFullscreen();
  EXPECT_TRUE(full);
  EXPECT_EQ(caption(options->btFullscreen), "ON");
}

}  // namespace
