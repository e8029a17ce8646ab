/*
 * Feeds hand-made SDL events to Input and checks what a game would read from it. The order is
 * always the same: HandleEvent gathers events, World::Tick closes the frame, and only then do
 * keys, buttons, axes, touches and focus show the result. The small functions at the top build the
 * events, so most tests need no window or device; the Gamepad tests at the end go through SDL's
 * real controller layer. Reads come per frame or per fixed step, and a whole frame can be written
 * as text and played back.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// The scancode stays unknown, so a key can only be recognised by its key code. The repeat flag
// marks the events a held key keeps sending.
SDL_Event Key(SDL_Keycode key, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = key;
  e.key.keysym.scancode = SDL_SCANCODE_UNKNOWN;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1, not as pixels. Fingers share one
// touch device here and differ by their id.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 7;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// Positions are in window pixels. leftHeld matters for motion only, where it says whether the move
// is a drag; a button event is always for the left button. Device 0 stands for a real mouse, as
// opposed to SDL_TOUCH_MOUSEID.
SDL_Event Mouse(Uint32 type, int x, int y, bool leftHeld = true) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.which = 0;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = leftHeld ? SDL_BUTTON_LMASK : 0;
  } else {
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

// The pad is just a number in the event; no controller has to be plugged in or opened for it.
SDL_Event PadButton(SDL_JoystickID pad, SDL_GameControllerButton button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.which = pad;
  e.cbutton.button = static_cast<Uint8>(button);
  return e;
}

// The value uses SDL's full range, -32768 to 32767, with 0 at rest.
SDL_Event PadAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = pad;
  e.caxis.axis = static_cast<Uint8>(axis);
  e.caxis.value = value;
  return e;
}

SDL_Event Window(SDL_WindowEventID what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = static_cast<Uint8>(what);
  return e;
}

// The three answers for one key or button in one frame, compared together. Down and up can both be
// true, as after a quick tap.
struct Edges {
  bool held, down, up;
  bool operator==(const Edges&) const = default;
};
// Lets a failed comparison print the three flags by name instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Edges& e) {
  return os << "{held " << e.held << ", down " << e.down << ", up " << e.up << "}";
}

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetQuiet(true); }
  // Only gathers the event; queries show it after the next Frame.
  void Send(const SDL_Event& e) { input.HandleEvent(e); }
  void Frame() { world.Tick(kFrame); }
  Edges KeyEdges(SDL_Keycode k) const { return {input.GetKey(k), input.GetKeyDown(k), input.GetKeyUp(k)}; }
  Edges ButtonEdges(const char* b) const { return {input.GetButton(b), input.GetButtonDown(b), input.GetButtonUp(b)}; }

  World world;
  // Declared after the world, since members are set up in that order and the service comes from
  // the world.
  Input& input = world.Service<Input>();
};

TEST_F(InputTest, KeyEdgesFollowTheScriptedStreamFrameByFrame) {
  struct Step {
    std::vector<SDL_Event> events;
    Edges key;     // the C key
    Edges button;  // "Jump", bound to C
  };
  // The last row is where the two differ. C goes up and down again inside the frame and shows both
  // edges, but Jump is held before and after the frame, so it shows neither. A tap from rest, two
  // rows earlier, gives Jump both edges as well.
  const std::vector<Step> script = {
      {{Key(SDLK_c, true)}, {true, true, false}, {true, true, false}},
      {{Key(SDLK_c, true, true)}, {true, false, false}, {true, false, false}},  // a repeat is no new press
      {{}, {true, false, false}, {true, false, false}},
      {{Key(SDLK_c, false)}, {false, false, true}, {false, false, true}},
      {{}, {false, false, false}, {false, false, false}},
      // A tap inside one frame: both edges, never held.
      {{Key(SDLK_c, true), Key(SDLK_c, false)}, {false, true, true}, {false, true, true}},
      // Released and pressed again inside one frame: both edges and held.
      {{Key(SDLK_c, true)}, {true, true, false}, {true, true, false}},
      {{Key(SDLK_c, false), Key(SDLK_c, true)}, {true, true, true}, {true, false, false}},
  };
  // State carries over from row to row, so the rows only make sense in this order.
  for (size_t i = 0; i < script.size(); ++i) {
    for (const SDL_Event& e : script[i].events) Send(e);
    Frame();
    EXPECT_EQ(KeyEdges(SDLK_c), script[i].key) << "frame " << i;
    EXPECT_EQ(ButtonEdges("Jump"), script[i].button) << "frame " << i;
  }
  // C is still held after the last row. Key names ignore case, and an unknown button reads as not
  // held.
  EXPECT_TRUE(input.GetKey("c"));
  EXPECT_TRUE(input.GetKey("C"));
  EXPECT_FALSE(input.GetKey("z"));
  EXPECT_FALSE(input.GetButton("Fire1"));
  EXPECT_FALSE(input.GetButton("NoSuchButton"));
}

TEST_F(InputTest, NamedKeysAndButtonsShareBindings) {
  Send(Key(SDLK_LEFT, true));
  Send(Key(SDLK_z, true));
  Send(Key(SDLK_s, true));
  Frame();
  EXPECT_TRUE(input.GetKey("left"));
  EXPECT_TRUE(input.GetKeyDown("Left"));
  EXPECT_TRUE(input.GetKey(SDLK_LEFT));
  EXPECT_TRUE(input.GetButtonDown("Fire1"));
  EXPECT_TRUE(input.GetButton("down"));  // S is bound to "down" as well as the arrow
  EXPECT_FALSE(input.GetKey("down"));    // the key named "down" is the arrow alone
  EXPECT_FALSE(input.GetButton("Fire2"));
  EXPECT_EQ(input.GetAxis("Vertical"), -1.0f);

  // A second binding pressed while the first is held is no new press; the button goes up with the last.
  Send(Key(SDLK_LCTRL, true));
  Frame();
  EXPECT_EQ(ButtonEdges("Fire1"), (Edges{true, false, false}));
  Send(Key(SDLK_z, false));
  Frame();
  EXPECT_EQ(ButtonEdges("Fire1"), (Edges{true, false, false}));
  Send(Key(SDLK_LCTRL, false));
  Frame();
  // The edge comes only now, with Ctrl: Z went up two frames ago while Ctrl still held the button.
  EXPECT_EQ(ButtonEdges("Fire1"), (Edges{false, false, true}));
}

TEST_F(InputTest, AxesFromKeysPadStickAndScript) {
  struct Case {
    const char* what;
    std::vector<SDL_Event> events;
    float horizontal, vertical;
  };
  // For the "stick" case the two numbers are lower bounds; for the others they are the exact
  // readings.
  const std::vector<Case> cases = {
      {"nothing", {}, 0, 0},
      {"right arrow", {Key(SDLK_RIGHT, true)}, 1, 0},
      {"both arrows cancel", {Key(SDLK_RIGHT, true), Key(SDLK_LEFT, true)}, 0, 0},
      {"A and W", {Key(SDLK_a, true), Key(SDLK_w, true)}, -1, 1},
      {"d-pad",
       {PadButton(3, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true), PadButton(3, SDL_CONTROLLER_BUTTON_DPAD_DOWN, true)},
       -1,
       -1},
      {"stick inside the dead zone", {PadAxis(3, SDL_CONTROLLER_AXIS_LEFTX, 6000)}, 0, 0},
      // Stick y grows downwards; pushed fully up-right it reads up and right.
      {"stick",
       {PadAxis(3, SDL_CONTROLLER_AXIS_LEFTX, 32767), PadAxis(3, SDL_CONTROLLER_AXIS_LEFTY, -32768)},
       0.6f,
       0.6f},
  };
  for (const Case& c : cases) {
    // A new world for each case, so that no key or stick stays pushed from the one before.
    World w;
    Input& in = w.Service<Input>();
    for (const SDL_Event& e : c.events) in.HandleEvent(e);
    w.Tick(kFrame);
    if (std::string(c.what) == "stick") {
      // Past the dead zone the reading grows from 0 and is at most 1 in size.
      EXPECT_GT(in.GetAxis("Horizontal"), c.horizontal) << c.what;
      EXPECT_GT(in.GetAxis("Vertical"), c.vertical) << c.what;
      EXPECT_LE(in.GetAxis("Horizontal"), 1.0f) << c.what;
    } else {
      EXPECT_EQ(in.GetAxis("Horizontal"), c.horizontal) << c.what;
      EXPECT_EQ(in.GetAxis("Vertical"), c.vertical) << c.what;
    }
  }

  // A half push past the dead zone reads less than the push itself, and the keys win when stronger.
  Send(PadAxis(1, SDL_CONTROLLER_AXIS_LEFTX, 16384));
  Frame();
  float half = input.GetAxis("Horizontal");
  EXPECT_GT(half, 0.0f);
  EXPECT_LT(half, 0.5f);
  // Tells which kind of device was used last. The key press below turns it off although the stick
  // is still pushed.
  EXPECT_TRUE(input.gamepadInUse());
  Send(Key(SDLK_LEFT, true));
  Frame();
  // The stick still reads a little to the right; the key's -1 is larger in size and wins, and the
  // two are not added.
  EXPECT_EQ(input.GetAxis("Horizontal"), -1.0f);
  EXPECT_FALSE(input.gamepadInUse());

  input.SetVirtualAxis("Vertical", 0.75f);
  // An axis that does not exist is logged and ignored, and reading it gives 0.
  input.SetVirtualAxis("Sideways", 1);
  Frame();
  EXPECT_EQ(input.GetAxis("Vertical"), 0.75f);
  EXPECT_TRUE(Log::Contains("no axis named 'Sideways'"));
  EXPECT_EQ(input.GetAxis("Sideways"), 0.0f);
}

TEST_F(InputTest, VirtualButtonsAndJoystickButtonZero) {
  input.SetVirtualButton("Jump", true);
  input.SetVirtualButton("Jump", false);  // before the frame: a tap
  Frame();
  EXPECT_EQ(ButtonEdges("Jump"), (Edges{false, true, true}));
  // A virtual button stays held from frame to frame until it is set to false.
  input.SetVirtualButton("Fire2", true);
  Frame();
  EXPECT_EQ(ButtonEdges("Fire2"), (Edges{true, true, false}));
  Frame();
  EXPECT_EQ(ButtonEdges("Fire2"), (Edges{true, false, false}));
  input.SetVirtualButton("Fire3", true);
  EXPECT_TRUE(Log::Contains("no button named 'Fire3'"));

  Send(PadButton(5, SDL_CONTROLLER_BUTTON_A, true));
  Frame();
  // The pad's A button is joystick button 0 and is bound to Jump too, so one press shows in both.
  EXPECT_TRUE(input.GetJoystickButtonDown(0));
  EXPECT_TRUE(input.GetJoystickButton(0));
  EXPECT_TRUE(input.GetButtonDown("Jump"));
  // A second pad pressing the same button is no new press; it is up only when both let go.
  Send(PadButton(6, SDL_CONTROLLER_BUTTON_A, true));
  Send(PadButton(5, SDL_CONTROLLER_BUTTON_A, false));
  Frame();
  EXPECT_FALSE(input.GetJoystickButtonDown(0));
  EXPECT_FALSE(input.GetJoystickButtonUp(0));
  EXPECT_TRUE(input.GetJoystickButton(0));
  // The pad is pulled out while pressed: its buttons go up.
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  // Pad 5 has already let go, so pad 6 is the only one still holding the button, and removing it
  // must produce the release that its missing button-up event never would.
  removed.cdevice.which = 6;
  Send(removed);
  Frame();
  EXPECT_TRUE(input.GetJoystickButtonUp(0));
  EXPECT_FALSE(input.GetJoystickButton(0));
}

TEST_F(InputTest, StepEdgesReachExactlyOneStepHoweverFramesAndStepsInterleave) {
  // Frames of 1/60 s against steps of 0.02 s: the first frame runs no step.
  int stepsSeeingPress = 0, stepsSeeingRelease = 0;
  // Reads the step edges from inside a step, which is where they count. It reports through
  // pointers so the test can see the totals; a press counts only when the key and its button
  // agree.
  class Reader : public Component {
   public:
    int* press;
    int* release;
    Reader(int* p, int* r) : press(p), release(r) {}

   protected:
    void Step(float) override {
      Input& in = world().Service<Input>();
      if (in.GetKeyDownThisStep(SDLK_z) && in.GetButtonDownThisStep("Fire1")) ++*press;
      if (in.GetKeyUpThisStep(SDLK_z)) ++*release;
    }
  };
  world.CreateObject("reader")->AddComponent<Reader>(&stepsSeeingPress, &stepsSeeingRelease);
  Send(Key(SDLK_z, true));
  Send(Key(SDLK_z, false));
  // One frame is about 0.0167 s, short of the 0.02 s step, so no step runs. The second frame
  // brings the total to 0.033 s and runs one, which must still get the press and the release from
  // the first.
  Frame();
  EXPECT_EQ(world.time().stepCount, 0);
  EXPECT_TRUE(input.GetKeyDown(SDLK_z));
  EXPECT_EQ(stepsSeeingPress, 0);
  Frame();  // per frame the tap is gone now, but the step still sees it
  EXPECT_FALSE(input.GetKeyDown(SDLK_z));
  EXPECT_EQ(world.time().stepCount, 1);
  EXPECT_EQ(stepsSeeingPress, 1);
  EXPECT_EQ(stepsSeeingRelease, 1);

  // A long frame runs several steps; only the first sees the press.
  Send(Key(SDLK_z, true));
  // A tenth of a second covers several steps of 0.02 s, yet the count of presses seen goes up only
  // from 1 to 2.
  world.Tick(0.1f);
  EXPECT_GE(world.time().stepCount, 5);
  EXPECT_EQ(stepsSeeingPress, 2);
}

TEST_F(InputTest, TouchPhasesPositionsAndSpeed) {
  input.SetWindowToLayout(40, 0, 0.5f);  // a 720x360 window with 40-pixel bars left and right
  // The middle of the window is pixel (360, 180). Taking off the 40-pixel bar and dividing by the
  // scale 0.5 gives (640, 360) in layout units.
  Send(Finger(SDL_FINGERDOWN, 900, 0.5f, 0.5f));
  Frame();
  ASSERT_EQ(input.touchCount(), 1);
  Touch t = input.GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Began);
  // Touches get small numbers of their own, starting at 0, instead of SDL's finger id 900.
  EXPECT_EQ(t.fingerId, 0);
  EXPECT_FLOAT_EQ(t.position.x, 640);
  EXPECT_FLOAT_EQ(t.position.y, 360);

  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);

  // A second finger takes the next free number; the first moves 1/8 of the window down.
  Send(Finger(SDL_FINGERDOWN, 901, 0.1f, 0.1f));
  Send(Finger(SDL_FINGERMOTION, 900, 0.5f, 0.625f));
  Frame();
  ASSERT_EQ(input.touchCount(), 2);
  t = input.GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Moved);
  // An eighth of the 360-pixel height is 45 pixels, which is 90 layout units at scale 0.5.
  EXPECT_FLOAT_EQ(t.deltaPosition.y, 90);
  EXPECT_FLOAT_EQ(t.deltaTime, 2 * kFrame);  // two frames since its last sample
  EXPECT_FLOAT_EQ(t.velocity().y, 90 / (2 * kFrame));
  EXPECT_EQ(input.GetTouch(1).fingerId, 1);
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);

  Send(Finger(SDL_FINGERUP, 900, 0.5f, 0.625f));
  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_FLOAT_EQ(input.GetTouch(0).velocity().y, 90 / (2 * kFrame));  // the last movement is kept
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Stationary);
  Frame();
  ASSERT_EQ(input.touchCount(), 1);
  // An ended touch is listed for one frame and then dropped, so the other finger moves up to index
  // 0. Its fingerId stays 1: follow a finger by that number, not by its index.
  EXPECT_EQ(input.GetTouch(0).fingerId, 1);

  // A tap inside one frame: Began now, Ended the frame after, never lost.
  Send(Finger(SDL_FINGERDOWN, 902, 0.9f, 0.9f));
  Send(Finger(SDL_FINGERUP, 902, 0.9f, 0.9f));
  Frame();
  ASSERT_EQ(input.touchCount(), 2);
  // The new touch is listed after the one still down, but takes number 0, which the first finger
  // has freed. Index and fingerId are therefore crossed here.
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);
  EXPECT_EQ(input.GetTouch(1).fingerId, 0);
  Frame();
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Ended);
  Frame();
  EXPECT_EQ(input.touchCount(), 1);
}

TEST_F(InputTest, MouseIsTouchMinusOneAndTouchMadeMouseIsIgnored) {
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
  Send(Mouse(SDL_MOUSEMOTION, 500, 500, false));
  Frame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, -1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input.GetTouch(0).position, (Vector2{100, 200}));  // motion without the button is no drag

  Send(Mouse(SDL_MOUSEMOTION, 130, 160));
  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  // Measured from the press at (100, 200): 130 - 100 is 30 and 160 - 200 is -40. The move to (500,
  // 500) without the button left no trace.
  EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vector2{30, -40}));

  // Mouse events SDL makes up from a finger would count that finger twice.
  SDL_Event fake = Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
  // Sent in the same frame as the real release. If it counted, there would be a second touch, or
  // the first would not have ended.
  fake.button.which = SDL_TOUCH_MOUSEID;
  Send(fake);
  Send(Mouse(SDL_MOUSEBUTTONUP, 130, 160));
  Frame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, FocusLostIsOneFrameReleasesEverythingAndTellsListeners) {
  std::vector<bool> heard;
  int id = input.AddFocusListener([&](bool focused) { heard.push_back(focused); });
  Send(Key(SDLK_RIGHT, true));
  Send(Finger(SDL_FINGERDOWN, 1, 0.2f, 0.2f));
  Frame();
  Frame();
  SDL_Event background{};
  // Going to the background is reported apart from the window's focus, and both may arrive
  // together.
  background.type = SDL_APP_WILLENTERBACKGROUND;
  Send(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  Send(background);
  Frame();
  EXPECT_TRUE(input.focusLost());
  EXPECT_FALSE(input.hasFocus());
  EXPECT_EQ(heard, std::vector<bool>{false});  // two reports, one frame, one call
  // No key-up event was sent; losing the focus releases the key by itself. The touch is cancelled
  // rather than ended, so it need not be taken for a finished tap.
  EXPECT_TRUE(input.GetKeyUp(SDLK_RIGHT));
  EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);

  Frame();
  // focusLost is true for a single frame, unlike hasFocus, which tells the lasting state.
  EXPECT_FALSE(input.focusLost());
  EXPECT_EQ(input.touchCount(), 0);
  Send(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
  Frame();
  EXPECT_TRUE(input.focusGained());
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
  input.RemoveFocusListener(id);
  Send(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  Frame();
  // The change is still seen by polling after the listener is removed; only the call is gone, so
  // the list keeps its two entries.
  EXPECT_TRUE(input.focusLost());
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(InputTest, MinimisedOrHiddenIsFocusLostToo) {
  for (SDL_WindowEventID what : {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN}) {
    Send(Key(SDLK_c, true));
    Frame();
    Send(Window(what));
    Frame();
    EXPECT_TRUE(input.focusLost()) << what;
    EXPECT_FALSE(input.GetButton("Jump")) << what;
    // Gives the focus back, so that the next round starts focused and is a real loss again.
    Send(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    Frame();
  }
}

TEST_F(InputTest, PlayFollowsThePlayersBindings) {
  ControlBindings b;
  b.Bind({ControlAction::Jump, 0}, InputFrame::KeyIndex(SDLK_k));
  b.Bind({ControlAction::Left, 0}, InputFrame::KeyIndex(SDLK_RIGHT));  // swapped: the left arrow goes right
  // Y takes the place of START in the pad column, so START does nothing below, while Escape, in a
  // key column, still pauses.
  b.Bind({ControlAction::Pause, ControlBindings::kPadColumn}, SDL_CONTROLLER_BUTTON_Y);
  input.SetBindings(b);
  struct Case {
    std::vector<SDL_Event> events;
    const char* button;  // held, or null for none of Jump, Left, Right, Pause
    float horizontal;
  };
  const std::vector<Case> cases = {
      {{Key(SDLK_k, true)}, "Jump", 0},
      {{Key(SDLK_c, true)}, nullptr, 0},
      {{Key(SDLK_RIGHT, true)}, "Left", -1},
      {{Key(SDLK_LEFT, true)}, "Right", 1},
      {{PadButton(3, SDL_CONTROLLER_BUTTON_Y, true)}, "Pause", 0},
      {{PadButton(3, SDL_CONTROLLER_BUTTON_START, true)}, nullptr, 0},
      {{Key(SDLK_ESCAPE, true)}, "Pause", 0},
  };
  for (const Case& c : cases) {
    for (const SDL_Event& e : c.events) Send(e);
    Frame();
    // All four names are checked in each case, so an input that works two buttons at once fails
    // too.
    for (const char* name : {"Jump", "Left", "Right", "Pause"}) {
      const bool want = c.button && std::string(c.button) == name;
      EXPECT_EQ(input.GetButton(name), want) << name << " in case " << (&c - cases.data());
      EXPECT_EQ(input.GetButtonDown(name), want) << name << " in case " << (&c - cases.data());
    }
    EXPECT_EQ(input.GetAxis("Horizontal"), c.horizontal) << "case " << (&c - cases.data());
    Send(Window(SDL_WINDOWEVENT_FOCUS_LOST));  // lets go of everything for the next case
    Frame();
  }
}

TEST_F(InputTest, PressesTheUiTookReachNobodyElseButStayInTheFrame) {
  world.setTimeScale(0);  // paused under a menu: no step runs, so step edges gather
  Send(Key(SDLK_z, true));
  Frame();  // no step has seen this press yet
  Send(Key(SDLK_RETURN, true));
  Send(Key(SDLK_c, true));
  Frame();
  // Hides the presses of this frame from both the frame and the step queries. It leaves held
  // buttons alone, and also the Z press, which came a frame earlier and still waits for a step.
  input.TakePresses();
  EXPECT_FALSE(input.GetKeyDown(SDLK_RETURN));
  EXPECT_FALSE(input.GetButtonDown("Jump"));
  EXPECT_FALSE(input.GetButtonDownThisStep("Jump"));
  EXPECT_TRUE(input.GetButton("Jump")) << "held is held";
  EXPECT_TRUE(input.GetButtonDownThisStep("Fire1")) << "an earlier frame's press still reaches the step";
  // The frame data itself keeps the press, so a frame copied from here for playback is complete.
  EXPECT_TRUE(input.frame().keysDown.test(static_cast<size_t>(InputFrame::KeyIndex(SDLK_RETURN))));
  Frame();
  // Taking presses lasts for the current frame only.
  EXPECT_FALSE(input.pressesTaken());
}

TEST_F(InputTest, FramesRoundTripThroughTextAndPlayBack) {
  Send(Key(SDLK_c, true));
  Send(Key(SDLK_RIGHT, true));
  Send(PadButton(2, SDL_CONTROLLER_BUTTON_B, true));
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 11, 22));
  Frame();
  Send(Mouse(SDL_MOUSEMOTION, 14, 18));
  Send(Finger(SDL_FINGERDOWN, 3, 0.25f, 0.75f));
  Send(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
  // A third has no finite decimal form, so the exact comparison below holds only if the text keeps
  // the float's full precision.
  input.SetVirtualAxis("Vertical", 1.0f / 3);
  Frame();
  // This second frame holds the keys still down from the first along with the new finger, mouse
  // move, focus change and axis value.
  const InputFrame recorded = input.frame();
  std::string text = recorded.ToText();
  auto back = InputFrame::FromText(text);
  ASSERT_TRUE(back) << text;
  EXPECT_EQ(*back, recorded) << text;
  EXPECT_EQ(back->ToText(), text);
  // A frame in which nothing happens is written as an empty text.
  EXPECT_EQ(InputFrame{}.ToText(), "");

  // Played back, the next frame is that frame, whatever the devices do.
  World replay;
  Input& played = replay.Service<Input>();
  // A live press that has to lose: the played frame replaces what the devices sent, so Z must not
  // show up.
  played.HandleEvent(Key(SDLK_z, true));
  played.PlayFrame(*back);
  replay.Tick(kFrame);
  EXPECT_EQ(played.frame(), recorded);
  EXPECT_TRUE(played.GetButton("Jump"));
  EXPECT_FALSE(played.GetKey(SDLK_z));
  EXPECT_TRUE(played.focusGained());

  // A text that cannot be read gives no frame at all, not one filled in part, and leaves a message
  // in the log.
  for (const char* bad : {"k=9999", "t=0,X,1,2,3,4,5", "h=nan", "b=ff", "q=1", "kd"}) {
    Log::ClearCaptured();
    EXPECT_FALSE(InputFrame::FromText(bad)) << bad;
    EXPECT_TRUE(Log::Contains("input frame: cannot read")) << bad;
  }
}

TEST(BuildKind, FromPlatformAndOverride) {
  World world;
  Input& input = world.Service<Input>();
  EXPECT_EQ(input.buildKind(), Input::PlatformBuildKind());
  EXPECT_EQ(Input::PlatformBuildKind(), BuildKind::Desktop);  // the tests run on a desktop system
  EXPECT_FALSE(input.isTouchDevice());
  // A kind set by hand wins over the platform's. The result is dereferenced unchecked because
  // "touch" is a known name; an unknown one such as "tablet" gives no value.
  input.SetBuildKind(*Input::ParseBuildKind("touch"));
  EXPECT_EQ(input.buildKind(), BuildKind::TouchFirst);
  EXPECT_TRUE(input.isTouchDevice());
  EXPECT_EQ(Input::ParseBuildKind("phone"), BuildKind::Phone);
  EXPECT_FALSE(Input::ParseBuildKind("tablet"));
}

// A real pad through SDL's game controller layer: a virtual joystick plugged in and pulled out.
TEST(Gamepad, HotPlugThroughSdl) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  World world;
  Input& input = world.Service<Input>();
  // A virtual pad with 6 axes, 15 buttons and no hats. The result is a device index, or negative
  // on failure.
  int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  // Plays the part of the game's main loop: drain SDL's queue into Input, then close the frame.
  auto pump = [&] {
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PollEvent(&e)) input.HandleEvent(e);
    world.Tick(kFrame);
  };
  pump();
  ASSERT_EQ(input.gamepadCount(), 1);

  // The virtual button can only be set through an open joystick, so the test opens a handle of its
  // own, and closes it before the pad is detached.
  SDL_Joystick* stick = SDL_JoystickOpen(index);
  ASSERT_NE(stick, nullptr) << SDL_GetError();
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
  // Makes SDL take over the new button state, so that the pump below finds an event for it.
  SDL_JoystickUpdate();
  pump();
  EXPECT_TRUE(input.GetJoystickButtonDown(0));
  EXPECT_TRUE(input.GetButton("Jump"));
  EXPECT_TRUE(input.gamepadInUse());

  SDL_JoystickClose(stick);
  SDL_JoystickDetachVirtual(index);
  pump();
  pump();
  EXPECT_EQ(input.gamepadCount(), 0);
  EXPECT_FALSE(input.GetButton("Jump"));
  // SDL counts these calls, so each successful start of the subsystem needs one matching stop.
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Pads SDL has no mapping for are named in a mappings file beside the data.
TEST(Gamepad, MappingsFromAFileReachSdl) {
  Log::SetQuiet(true);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  TempFolder dir;
  EXPECT_EQ(Input::AddPadMappings(dir.File("none.txt")), 0) << "a missing file is nothing";
  const char* guid = "03000000aa1100000b22000010010000";
  {
    // The inner block closes the stream, so the text is on disk before AddPadMappings reads the
    // file.
    std::ofstream out(dir.File("gamecontrollerdb.txt"));
    // SDL takes only mappings for the platform it runs on, so the line names the current one. The
    // line starting with # is a comment and does not count, which makes the result 1.
    out << "# pads of our players\n"
        << guid << ",Odd Pad,a:b2,b:b3,start:b7,leftx:a0,lefty:a1,platform:" << SDL_GetPlatform() << ",\n";
  }
  EXPECT_EQ(Input::AddPadMappings(dir.File("gamecontrollerdb.txt")), 1);
  // SDL allocates the returned text and the caller has to free it with SDL_free.
  char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid));
  ASSERT_NE(mapping, nullptr);
  EXPECT_NE(std::string(mapping).find("Odd Pad,a:b2"), std::string::npos) << mapping;
  SDL_free(mapping);

  {
    std::ofstream out(dir.File("bad.txt"));
    out << "not a mapping at all\n";
  }
  // A line that is not a mapping adds nothing and is no error for the caller, just as with the
  // missing file.
  EXPECT_EQ(Input::AddPadMappings(dir.File("bad.txt")), 0);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
