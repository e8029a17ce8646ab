// A level and the menus in a real window, driven by a virtual gamepad plugged into SDL.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "bench/VirtualDisplay.h"
#include "core/ControlManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/audio/AudioMixer.h"
#include "engine/backend/WindowBackend.h"
#include "engine/input/Input.h"
#include "engine/ui/ComposedFrame.h"
#include "engine/ui/Button.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UiSystem.h"
#include "front_end/MenuControlManager.h"
#include "front_end/MenuLeverManager.h"
#include "front_end/OneStartManager.h"
#include "scenes/FrontEndScenes.h"
#include "scenes/LevelScenes.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// Each test gets its own window, world and virtual gamepad, while the display, the art and the
// scene registrations are shared by the suite. The world ticks only inside Frame, so a test
// presses a button, runs a chosen number of frames and then looks at objects or captured pixels.
class PadWindowTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    Log::SetQuiet(true);
    unsetenv("DISPLAY");  // a display of our own, never the desktop's
    setenv("SDL_VIDEODRIVER", "x11", 1);
    s_display = std::make_unique<VirtualDisplay>();
    SpriteLibrary::LoadDirectory(BRICKLEAP_SOURCE_DIR "/data/art");
    FrontEndScenes::Register();
    LevelScenes::Register();
  }
  static void TearDownTestSuite() { s_display.reset(); }

  void SetUp() override {
    std::string why;
    window_ = s_display->OpenWindow(why);
    if (!window_) GTEST_SKIP() << "no window: " << why;
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    // Install returns the store that was in place, and TearDown puts it back so that later tests
    // don't see this one's settings.
    previous_ = SettingsStore::Install(std::make_unique<SettingsStore>());
    AudioMixer::SetDefaultOutput(AudioOutput::Recorder);
    world_ = std::make_unique<World>(5);
    world_->MakeCurrent();
    // Six axes, fifteen buttons, no hats. Tap passes SDL's controller button constants as plain
    // button numbers, and those it needs run from A (0) up to the D-pad (11 to 14), so fewer
    // buttons would leave the D-pad out.
    pad_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
    ASSERT_GE(pad_, 0) << SDL_GetError();
    stick_ = SDL_JoystickOpen(pad_);
    ASSERT_NE(stick_, nullptr) << SDL_GetError();
  }
  // Runs even when SetUp skipped or failed halfway, hence the checks on the stick, the pad and the
  // old store.
  void TearDown() override {
    if (stick_) SDL_JoystickClose(stick_);
    if (pad_ >= 0) SDL_JoystickDetachVirtual(pad_);
    // The world goes while its window and its settings store are still there.
    world_.reset();
    if (previous_) SettingsStore::Install(std::move(previous_));
    window_.reset();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }

  // One frame as the game's loop runs it: events, the world, the picture.
  void Frame() {
    SDL_Event e;
    SDL_PumpEvents();
    Input& input = world_->Service<Input>();
    // Events go in before the tick, so a button changed since the last frame counts in this one.
    while (SDL_PollEvent(&e)) {
      window_->HandleEvent(e);
      input.HandleEvent(e);
    }
    world_->Tick(kFrame);
    window_->BeginFrame();
    ComposedFrame::Draw(*world_, window_->canvas());
    window_->Present();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Setting a virtual button only stores its state; SDL turns it into an event when the next frame
  // pumps. Without frames between press and release the two would cancel out unseen.
  void Tap(SDL_GameControllerButton b) {
    SDL_JoystickSetVirtualButton(stick_, b, 1);
    Frames(2);
    SDL_JoystickSetVirtualButton(stick_, b, 0);
    Frames(2);
  }
  // The frame as drawn, as bytes.
  std::string Shot() {
    // Copies whole rows, padding included, before the surface is freed. A failed capture gives an
    // empty string, which callers must rule out, since two failures would compare equal.
    SDL_Surface* s = window_->Capture();
    if (!s) return {};
    std::string bytes(static_cast<const char*>(s->pixels), static_cast<size_t>(s->pitch * s->h));
    SDL_FreeSurface(s);
    return bytes;
  }

  static inline std::unique_ptr<VirtualDisplay> s_display;
  std::unique_ptr<WindowBackend> window_;
  std::unique_ptr<SettingsStore> previous_;
  std::unique_ptr<World> world_;
  int pad_ = -1;
  SDL_Joystick* stick_ = nullptr;
};

TEST_F(PadWindowTest, StartPausesALevelWhoseFrameThenStandsStillAndStartResumes) {
  ASSERT_TRUE(world_->LoadSceneNow("1"));
  // These frames deliver the pad's arrival to Input, which the count below confirms before any
  // button is pressed.
  Frames(5);
  ASSERT_EQ(world_->Service<Input>().gamepadCount(), 1);
  auto* level = world_->FindObjectOfType<ControlManager>();
  ASSERT_NE(level, nullptr);
  // Waits for play to begin, but for at most 400 frames, about 6.7 seconds of game time, so a
  // level that never starts fails the test instead of hanging it.
  for (int i = 0; i < 400 && !level->IsPlaying(); ++i) Frame();
  ASSERT_TRUE(level->IsPlaying());

  Tap(SDL_CONTROLLER_BUTTON_START);
  EXPECT_TRUE(level->FormPause->activeSelf());
  EXPECT_EQ(world_->timeScale(), 0);
  Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);  // focus shows on Resume, and holds still too
  Frames(30);                            // the form has popped in
  const std::string still = Shot();
  ASSERT_FALSE(still.empty());
  Frames(90);
  // Compared inside EXPECT_TRUE, because EXPECT_EQ would print both pictures' bytes on a failure.
  EXPECT_TRUE(Shot() == still) << "nothing on a paused screen moves";

  Tap(SDL_CONTROLLER_BUTTON_START);
  EXPECT_FALSE(level->FormPause->activeSelf());
  EXPECT_TRUE(level->IsPlaying());
  Frames(30);
  EXPECT_FALSE(Shot() == still);
}

TEST_F(PadWindowTest, ThePadWalksTheMenusAndBGoesBack) {
  ASSERT_TRUE(world_->LoadSceneNow(OneStartManager::MainMenuScene()));
  Frames(5);
  auto* menu = world_->FindObjectOfType<MenuControlManager>();
  ASSERT_NE(menu, nullptr);
  UiSystem& ui = world_->Service<UiSystem>();
  Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);  // shows focus on Play
  // The cast gives both sides the same pointer type for the comparison.
  EXPECT_EQ(ui.focused(), static_cast<Component*>(menu->boxPlay.get()));
  Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  Tap(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  EXPECT_EQ(ui.focused(), static_cast<Component*>(menu->boxSetting.get()));
  // Taken with focus already on the settings button, so the later difference isn't just the focus
  // having moved.
  const std::string menuShot = Shot();
  Tap(SDL_CONTROLLER_BUTTON_A);
  EXPECT_TRUE(menu->FormSetting->activeSelf());
  Frames(30);
  EXPECT_FALSE(Shot() == menuShot);
  Tap(SDL_CONTROLLER_BUTTON_B);
  EXPECT_FALSE(menu->FormSetting->activeSelf());

  // B on the menu itself asks to quit; Back says no again.
  Tap(SDL_CONTROLLER_BUTTON_B);
  EXPECT_TRUE(menu->FormQuit->activeSelf());
  Tap(SDL_CONTROLLER_BUTTON_BACK);
  EXPECT_FALSE(menu->FormQuit->activeSelf());
  // Focus starts again at Play, where A opens level selection.
  Tap(SDL_CONTROLLER_BUTTON_DPAD_UP);
  // An ASSERT, because A pressed on another button would make the rest of the test meaningless.
  ASSERT_EQ(ui.focused(), static_cast<Component*>(menu->boxPlay.get()));
  Tap(SDL_CONTROLLER_BUTTON_A);
  Frames(2);
  // Looks for the level selection's own component instead of going through menu, which belongs to
  // the scene being left.
  EXPECT_NE(world_->FindObjectOfType<MenuLeverManager>(), nullptr) << "now in " << world_->sceneName();
}

}  // namespace
