// The level's pause keys and the pause that losing focus owes.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/audio/AudioSource.h"
#include "tests/level/LevelHarness.h"

namespace {

class PauseKeysTest : public LevelHarness {
 protected:
  void TearDown() override {
    world_.Service<Input>().SetBindings(ControlBindings::Defaults());
    LevelHarness::TearDown();
  }
  // One frame with the key (or pad button) going down, then one with it let go.
  void Press(SDL_Keycode key, int padButton = -1) {
    InputFrame f;
    if (padButton >= 0) {
      f.pad = f.padDown = 1u << padButton;
    } else {
      f.keys.set(static_cast<size_t>(InputFrame::KeyIndex(key)));
      f.keysDown = f.keys;
    }
    Play(f);
    Play(InputFrame{});
  }
  // Frames are played as recorded, so the buttons come from the bindings as a live frame's would.
  void Play(InputFrame f) {
    const ControlBindings& b = world_.Service<Input>().bindings();
    if (b.Held(ControlAction::Pause, f.keysDown, f.padDown))
      f.buttons = f.buttonsDown = 1u << static_cast<int>(InputButton::Pause);
    world_.Service<Input>().PlayFrame(f);
    world_.Tick(kFrame);
  }
  bool Paused() {
    return Shown(level().FormPause) && !Shown(level().FormControl) && world_.timeScale() == 0 &&
           parts().sound->audioBG->volume() == 0;
  }
  bool Playing() { return level().IsPlaying() && parts().sound->audioBG->volume() > 0; }
};

TEST_F(PauseKeysTest, EachPauseKeyPausesAndResumesOnce) {
  struct Case {
    const char* what;
    SDL_Keycode key;
    int pad;
  };
  const Case cases[] = {
      {"Escape", SDLK_ESCAPE, -1},  // on the pause form it is the form's back key as well
      {"P", SDLK_p, -1},
      {"pad Start", SDLK_UNKNOWN, SDL_CONTROLLER_BUTTON_START},
  };
  StartAndPlay();
  for (const Case& c : cases) {
    Press(c.key, c.pad);
    EXPECT_TRUE(Paused()) << c.what;
    Run(0.5f);
    EXPECT_TRUE(Paused()) << c.what << " stays paused";
    Press(c.key, c.pad);
    EXPECT_TRUE(Playing()) << c.what << " resumes, and does not pause again";
  }

  // Rebound: K pauses, Escape no longer does in play, yet still backs out of the pause form.
  ControlBindings b;
  b.Bind({ControlAction::Pause, 0}, InputFrame::KeyIndex(SDLK_k));
  world_.Service<Input>().SetBindings(b);
  Press(SDLK_ESCAPE);
  EXPECT_TRUE(Playing());
  Press(SDLK_k);
  EXPECT_TRUE(Paused());
  Press(SDLK_ESCAPE);
  EXPECT_TRUE(Playing());
}

TEST_F(PauseKeysTest, FocusLostWhenPlayCannotPauseIsOwedUntilFocusOrThePlayerIsBack) {
  // Focus passed round and back within one frame (a window manager at start) owes nothing.
  Start();
  InputFrame round;
  round.focusLost = round.focusGained = true;
  Play(round);
  Run(4.2f);
  EXPECT_TRUE(Playing());

  // Under the curtain: paused the moment play begins.
  Start();
  Run(1.0f);
  LoseFocus();
  EXPECT_FALSE(Shown(level().FormPause));
  Run(3.5f);
  EXPECT_TRUE(Paused());
  Run(0.5f);
  Press(SDLK_p);
  EXPECT_TRUE(Playing()) << "coming back is the player's choice";

  // In the shop from play the tap that leaves it shows the player is back: nothing owed.
  Tap(parts().shopButton);
  LoseFocus();
  Tap(parts().shopBack);
  EXPECT_TRUE(Playing());
  // Focus that came back by itself settles it too.
  Tap(parts().shopButton);
  LoseFocus();
  InputFrame back;
  back.focusGained = true;
  Play(back);
  level().BackFormPause();
  Run(0.1f);
  EXPECT_TRUE(Playing());
}

}  // namespace
