/*
 * Checks the table that maps actions to inputs: two keys and one pad button for each action. Keys
 * are held as InputFrame key indices and pad buttons as SDL's numbers, with -1 for an empty slot.
 * Bind keeps an input in one place by swapping slots. Save and Load pass the table through a
 * SettingsStore, one number for each slot, and Load checks what it reads.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/Log.h"
#include "engine/input/ControlBindings.h"
#include "engine/store/SettingsStore.h"

namespace {

using Slot = ControlBindings::Slot;
using A = ControlAction;
constexpr int kPad = ControlBindings::kPadColumn;

int Key(SDL_Keycode k) { return InputFrame::KeyIndex(k); }

TEST(ControlBindings, BindingSwapsWithTheSlotThatHeldTheInput) {
  Log::SetQuiet(true);
  struct Case {
    const char* what;
    Slot slot;
    int input;
    std::optional<Slot> moved;  // the slot that gave the input up, and now holds the old one
  };
  const Case cases[] = {
      {"a free key", {A::Jump, 0}, Key(SDLK_k), std::nullopt},
      {"another action's key", {A::Jump, 0}, Key(SDLK_z), Slot{A::Fire, 0}},
      {"the other key of the same action", {A::Jump, 0}, Key(SDLK_SPACE), Slot{A::Jump, 1}},
      {"its own key", {A::Jump, 0}, Key(SDLK_c), std::nullopt},
      {"another action's pad button", {A::Jump, kPad}, SDL_CONTROLLER_BUTTON_START, Slot{A::Pause, kPad}},
      {"a free pad button", {A::Fire, kPad}, SDL_CONTROLLER_BUTTON_Y, std::nullopt},
  };
  for (const Case& c : cases) {
    ControlBindings b;
    // Read before Bind, because a swap hands this input to the slot that gave up the new one.
    const int old = b.Get(c.slot);
    EXPECT_EQ(b.Bind(c.slot, c.input), c.moved) << c.what;
    EXPECT_EQ(b.Get(c.slot), c.input) << c.what;
    if (c.moved) {
      EXPECT_EQ(b.Get(*c.moved), old) << c.what;
    }
    // Whatever happened, no input is bound twice.
    for (int i = 0; i < ControlBindings::kActionCount * ControlBindings::kColumns; ++i)
      for (int j = 0; j < i; ++j) {
        // Slots are numbered action by action, three columns each: number 5 is action 1, column 2.
        Slot si{static_cast<A>(i / 3), i % 3}, sj{static_cast<A>(j / 3), j % 3};
        // Keys and pad buttons count separately, so equal numbers clash only within the same kind.
        // Empty slots are negative and may repeat.
        if ((si.column == kPad) == (sj.column == kPad) && b.Get(si) >= 0) {
          EXPECT_NE(b.Get(si), b.Get(sj)) << c.what;
        }
      }
  }
  // Keys stay out of the pad column and the window's own keys out of play.
  ControlBindings b;
  // The last two values lie just outside the valid range, one at each end.
  for (int bad : {Key(SDLK_F11), Key(SDLK_LALT), Key(SDLK_LGUI), -1, InputFrame::kKeyCount}) {
    // Cleared each time, so the message found below belongs to this input and not to an earlier
    // one.
    Log::ClearCaptured();
    EXPECT_FALSE(b.Bind({A::Left, 1}, bad));
    EXPECT_TRUE(Log::Contains("controls: cannot bind")) << bad;
  }
  EXPECT_FALSE(b.Bind({A::Left, kPad}, 99));
  // None of the refused calls may have changed anything, so the table still equals the defaults.
  EXPECT_EQ(b, ControlBindings::Defaults());
}

TEST(ControlBindings, SavedInTheStoreAndReadBackWithBadValuesKeptOut) {
  Log::SetQuiet(true);
  SettingsStore store;
  ControlBindings mine;
  mine.Bind({A::Jump, 0}, Key(SDLK_k));
  mine.Bind({A::Pause, 1}, Key(SDLK_RETURN));
  mine.Bind({A::Fire, kPad}, SDL_CONTROLLER_BUTTON_Y);
  mine.Save(store);
  // Column 0 is saved as key1, column 1 as key2, and the pad column as pad.
  EXPECT_EQ(store.GetInt("control_jump_key1"), Key(SDLK_k));
  EXPECT_EQ(store.GetInt("control_fire_pad"), SDL_CONTROLLER_BUTTON_Y);
  ControlBindings read;
  read.Load(store);
  EXPECT_EQ(read, mine);

  // Not an input, the window's key, and one key saved on two actions: defaults stand, the later gives up.
  SettingsStore bad;
  bad.SetInt("control_left_key1", 100000);
  bad.SetInt("control_right_key2", Key(SDLK_F11));
  bad.SetInt("control_jump_pad", 77);
  bad.SetInt("control_down_key1", Key(SDLK_z));  // Z is fire's already
  // A text where a number belongs must leave the default as well.
  bad.SetString("control_pause_key1", "escape");
  Log::ClearCaptured();
  ControlBindings damaged;
  damaged.Load(bad);
  EXPECT_TRUE(Log::Contains("control_left_key1 = 100000 is not an input"));
  EXPECT_EQ(damaged.key(A::Left, 0), Key(SDLK_LEFT));
  EXPECT_EQ(damaged.key(A::Right, 1), Key(SDLK_d));
  EXPECT_EQ(damaged.pad(A::Jump), SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(damaged.key(A::Pause, 0), Key(SDLK_ESCAPE));
  EXPECT_EQ(damaged.key(A::Fire, 0), Key(SDLK_z));
  // Down does not get its own default back: its saved key was valid but already fire's, so the
  // slot ends up empty.
  EXPECT_EQ(damaged.key(A::Down, 0), -1);
}

TEST(ControlBindings, NamesForTheScreen) {
  EXPECT_EQ(ControlBindings::KeyName(Key(SDLK_c)), "C");
  EXPECT_EQ(ControlBindings::KeyName(Key(SDLK_LEFT)), "LEFT");
  EXPECT_EQ(ControlBindings::KeyName(Key(SDLK_LCTRL)), "LEFT CTRL");
  EXPECT_EQ(ControlBindings::KeyName(-1), "-");
  EXPECT_EQ(ControlBindings::PadName(SDL_CONTROLLER_BUTTON_START), "START");
  EXPECT_EQ(ControlBindings::PadName(SDL_CONTROLLER_BUTTON_DPAD_LEFT), "DPAD LEFT");
}

}  // namespace
