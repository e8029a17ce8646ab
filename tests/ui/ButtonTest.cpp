// Buttons under scripted touches: what counts as a click, many fingers, and touches kept from the scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Picture.h"
#include "engine/ui/UiForm.h"
#include "tests/ui/UiHarness.h"

namespace {

// Counts what a button reported, in order: "press", "release", "click".
struct Log3 {
  // Events from every watched button land in one list, so a single comparison checks both what
  // fired and in which order.
  std::vector<std::string> events;
  // The callbacks hold this log's address and a copy of name, so the log must stay where it is
  // while a watched button can still report. The name goes in front of the event: Watch(a, "a.")
  // records "a.press".
  void Watch(Button* b, const std::string& name = "") {
    b->onPress = [this, name] { events.push_back(name + "press"); };
    b->onRelease = [this, name] { events.push_back(name + "release"); };
    b->onClick = [this, name] { events.push_back(name + "click"); };
  }
};

// The button shares its game object with a Picture, which supplies the rectangle. With a parent,
// at counts from the parent's corner.
Button* MakeButton(UiHarness& h, const std::string& name, Vector2 at, Vector2 size = {200, 100},
                   Transform* parent = nullptr) {
  auto* face = h.Add<Picture>(name, at, size, parent);
  return face->gameObject().AddComponent<Button>();
}

using Path = std::vector<Vector2>;

// A path needs two points or more: the first is sent as Began and the lift comes from the loop
// over the rest, so a single point would never be lifted.
struct StrokeCase {
  const char* what;
  Path path;  // down at the first point, lifted at the last
  std::vector<std::string> events;
};

TEST(Button, ClickOnlyWhenTheFingerLiftsOverIt) {
  // The button covers x 100..300, y 100..200.
  const StrokeCase cases[] = {
      {"tap", {{150, 150}, {150, 150}}, {"press", "release", "click"}},
      {"press inside, release outside", {{150, 150}, {250, 160}, {400, 160}}, {"press", "release"}},
      {"slide off and back on", {{150, 150}, {400, 150}, {200, 190}}, {"press", "release", "click"}},
      {"down beside it, lifted on it", {{90, 150}, {150, 150}}, {}},
  };
  // Each case gets a fresh harness and log, so no finger or event carries over from the one
  // before.
  for (const StrokeCase& c : cases) {
    SCOPED_TRACE(c.what);
    UiHarness h;
    Log3 log;
    log.Watch(MakeButton(h, "A", {100, 100}));
    h.Frame({{0, TouchPhase::Began, c.path.front()}});
    // With three points i runs over 1 and 2: point 1 is sent as Moved, and point 2 as Ended
    // because i + 1 is 3.
    for (size_t i = 1; i < c.path.size(); ++i)
      h.Frame({{0, i + 1 == c.path.size() ? TouchPhase::Ended : TouchPhase::Moved, c.path[i]}});
    // One more frame without touches, so that an event reported late would still show up in the
    // comparison.
    h.Idle();
    EXPECT_EQ(log.events, c.events);
  }
}

TEST(Button, EachFingerBelongsToTheButtonItBeganOn) {
  UiHarness h;
  Log3 log;
  Button* a = MakeButton(h, "A", {100, 100});
  Button* b = MakeButton(h, "B", {400, 100});
  log.Watch(a, "a.");
  log.Watch(b, "b.");
  h.Frame({{0, TouchPhase::Began, {150, 150}}});
  // A frame lists all the fingers that are down, so finger 0 is repeated as Stationary while
  // finger 1 lands on B.
  h.Frame({{0, TouchPhase::Stationary, {150, 150}}, {1, TouchPhase::Began, {450, 150}}});
  EXPECT_TRUE(a->isPressed());
  EXPECT_TRUE(b->isPressed());
  // Finger 1 slides over A: it still belongs to B, and A is not disturbed.
  h.Frame({{0, TouchPhase::Stationary, {150, 150}}, {1, TouchPhase::Moved, {160, 150}}});
  // Finger 0 lifts over A and clicks it. Finger 1 is over A too, but A must not stay pressed for a
  // finger that began on B.
  h.Frame({{0, TouchPhase::Ended, {150, 150}}, {1, TouchPhase::Stationary, {160, 150}}});
  EXPECT_FALSE(a->isPressed());
  EXPECT_TRUE(b->isPressed());
  // x 160 is inside A (100..300) and outside B (400..600), so B is released without a click and A
  // reports nothing.
  h.Frame({{1, TouchPhase::Ended, {160, 150}}});
  EXPECT_EQ(log.events, (std::vector<std::string>{"a.press", "b.press", "a.release", "a.click", "b.release"}));

  // Two fingers on one button: one press, one release when the last lifts.
  log.events.clear();
  h.Frame({{2, TouchPhase::Began, {150, 150}}});
  h.Frame({{2, TouchPhase::Stationary, {150, 150}}, {3, TouchPhase::Began, {250, 150}}});
  h.Frame({{2, TouchPhase::Ended, {150, 150}}, {3, TouchPhase::Stationary, {250, 150}}});
  // Finger 3 still holds the button, so the lift of finger 2 neither releases nor clicks it.
  EXPECT_TRUE(a->isPressed());
  // The last finger lifts at x 250, still inside 100..300, so the release comes with a click.
  h.Frame({{3, TouchPhase::Ended, {250, 150}}});
  EXPECT_EQ(log.events, (std::vector<std::string>{"a.press", "a.release", "a.click"}));
}

TEST(Button, TouchesOnTheUiDoNotReachTheScene) {
  UiHarness h;
  Log3 log;
  Button* button = MakeButton(h, "Button", {100, 100});
  log.Watch(button);
  Button* inert = MakeButton(h, "Inert", {400, 100});
  // An inert button is expected to let its touch through: finger 1 stays uncaptured and goes to
  // the scene.
  inert->SetInteractable(false);
  auto* panel = h.Add<Picture>("Panel", {700, 100}, {200, 200});
  // The panel has no button, so this flag is what makes it keep finger 2 from the scene.
  panel->blocksTouches = true;
  Button* hidden = MakeButton(h, "Hidden", {1000, 100});
  hidden->gameObject().SetActive(false);

  // One finger each on the button, the inert button, the panel, the switched-off button and the sky.
  const Vector2 spots[] = {{150, 150}, {450, 150}, {750, 150}, {1050, 150}, {640, 600}};
  // Indexed by finger id. The false entries, 1, 3 and 4, are the ids the scene list must hold.
  const bool captured[] = {true, false, true, false, false};
  auto all = [&](TouchPhase phase) {
    h.Frame(
        {{0, phase, spots[0]}, {1, phase, spots[1]}, {2, phase, spots[2]}, {3, phase, spots[3]}, {4, phase, spots[4]}});
  };
  // Ownership has to be the same in all three phases, the Ended frame included: otherwise the
  // scene would see the lift of a finger whose start it never got.
  for (TouchPhase phase : {TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Ended}) {
    all(phase);
    std::vector<int> scene;
    for (int i = 0; i < h.ui.uncapturedTouchCount(); ++i) scene.push_back(h.ui.GetUncapturedTouch(i).fingerId);
    EXPECT_EQ(scene, (std::vector<int>{1, 3, 4}));
    for (int f = 0; f < 5; ++f) EXPECT_EQ(h.ui.IsTouchCaptured(f), captured[f]) << "finger " << f;
  }
  h.Idle();
  EXPECT_FALSE(h.ui.IsTouchCaptured(0)) << "free once lifted";
  EXPECT_EQ(log.events, (std::vector<std::string>{"press", "release", "click"}));
  EXPECT_EQ(h.ui.HitTest({150, 150}), button);
  // The hit test agrees with the capture: an inert button is not found.
  EXPECT_EQ(h.ui.HitTest({450, 150}), nullptr);
}

TEST(Button, LaterSiblingsLieOnTopAndTakeTheTouch) {
  UiHarness h;
  Log3 log;
  // Under covers x 100..300, y 100..200 and Over covers x 150..350, y 120..220, so they overlap
  // from (150, 120) to (300, 200).
  Button* under = MakeButton(h, "Under", {100, 100});
  Button* over = MakeButton(h, "Over", {150, 120});
  log.Watch(under, "under.");
  log.Watch(over, "over.");
  // (180, 150) lies in both buttons and only Over may report; (110, 110) in the next stroke lies
  // in Under alone.
  h.Stroke(0, {{180, 150}, {180, 150}});
  h.Stroke(0, {{110, 110}, {110, 110}});
  EXPECT_EQ(log.events, (std::vector<std::string>{"over.press", "over.release", "over.click", "under.press",
                                                  "under.release", "under.click"}));
}

TEST(Button, LetsGoWithoutAClickWhenSwitchedOffWhileHeld) {
  // Hiding the object and making the button inert are separate ways to switch it off, and both
  // must end the press alike.
  for (bool byHiding : {true, false}) {
    SCOPED_TRACE(byHiding ? "hidden" : "made inert");
    UiHarness h;
    Log3 log;
    Button* b = MakeButton(h, "A", {100, 100});
    log.Watch(b);
    h.Frame({{0, TouchPhase::Began, {150, 150}}});
    if (byHiding) b->gameObject().SetActive(false);
    else b->SetInteractable(false);
    // The finger lifts over the button's rectangle, which would be a click had it stayed switched
    // on. The log is read only after this, so the test does not fix the moment at which the
    // release is reported.
    h.Frame({{0, TouchPhase::Ended, {150, 150}}});
    EXPECT_EQ(log.events, (std::vector<std::string>{"press", "release"}));
    EXPECT_FALSE(b->isPressed());
  }
}

TEST(Button, KeysMoveFocusInTheTopmostFormAndClick) {
  UiHarness h;
  Log3 log;
  auto* menuObject = h.Add<Widget>("Menu", {0, 0}, {1280, 720});
  // The form is what lets keys move focus here; the last part of the test has none and focus stays
  // empty.
  menuObject->gameObject().AddComponent<UiForm>();
  Transform* menu = &menuObject->transform();
  Button* left = MakeButton(h, "Left", {100, 300}, {200, 100}, menu);
  Button* middle = MakeButton(h, "Middle", {500, 300}, {200, 100}, menu);
  Button* right = MakeButton(h, "Right", {900, 300}, {200, 100}, menu);
  log.Watch(right, "right.");
  log.Watch(middle, "middle.");

  h.Frame({}, {SDLK_RIGHT});
  EXPECT_EQ(h.ui.focused(), left) << "the first key shows focus on the first button";
  // Focus is on Left by now, so these two presses go to Middle and then to Right.
  h.Frame({}, {SDLK_RIGHT});
  h.Frame({}, {SDLK_RIGHT});
  EXPECT_EQ(h.ui.focused(), right);
  h.Frame({}, {SDLK_RIGHT});
  EXPECT_EQ(h.ui.focused(), right) << "nothing further right";
  // One key press in one frame yields the whole press, release and click, on the focused button
  // only: Middle is watched too and stays silent.
  h.Frame({}, {SDLK_RETURN});
  EXPECT_EQ(log.events, (std::vector<std::string>{"right.press", "right.release", "right.click"}));

  // A popup form on top takes focus; the menu behind it no longer does.
  auto* popup = h.Add<Widget>("Popup", {400, 500}, {400, 150});
  auto* form = popup->gameObject().AddComponent<UiForm>();
  bool backed = false;
  form->onBack = [&] { backed = true; };
  Button* ok = MakeButton(h, "Ok", {0, 0}, {150, 100}, &popup->transform());
  // Focus was on Right in the menu. After this key it must be on Ok, the popup's only button.
  h.Frame({}, {SDLK_LEFT});
  EXPECT_EQ(h.ui.focused(), ok);
  h.Frame({}, {SDLK_ESCAPE});
  EXPECT_TRUE(backed);

  // Without a form the keys are the game's.
  UiHarness play;
  // This button is active and could be clicked by touch, yet without a form neither key focuses or
  // presses it.
  Button* pause = MakeButton(play, "Pause", {100, 100});
  play.Frame({}, {SDLK_RIGHT});
  play.Frame({}, {SDLK_RETURN});
  EXPECT_EQ(play.ui.focused(), nullptr);
  EXPECT_FALSE(pause->isPressed());
}

// Menus without a mouse: Tab walks the form, the pad's Back goes back, the stick moves focus, a key with
// a modifier held clicks nothing, and a press the menu used reaches no one else.
TEST(Button, TabPadBackStickAndChordsInAForm) {
  UiHarness h;
  // The game clock stands still for the whole test, so the menu must not depend on scaled time.
  h.world.setTimeScale(0);
  auto* menuObject = h.Add<Widget>("Menu", {0, 0}, {1280, 720});
  auto* form = menuObject->gameObject().AddComponent<UiForm>();
  int backs = 0;
  form->onBack = [&] { ++backs; };
  Transform* menu = &menuObject->transform();
  Button* a = MakeButton(h, "A", {100, 300}, {200, 100}, menu);
  Button* b = MakeButton(h, "B", {500, 300}, {200, 100}, menu);
  Button* c = MakeButton(h, "C", {900, 300}, {200, 100}, menu);
  Log3 log;
  log.Watch(a, "a.");

  // Plays one frame built by hand, as the test needs held keys, pad buttons and the stick. Keys in
  // held are only down, while keys in down also count as pressed in this frame. Whatever a call
  // does not list is up again.
  auto play = [&](std::initializer_list<SDL_Keycode> held, std::initializer_list<SDL_Keycode> down,
                  uint32_t padDown = 0, float stickX = 0) {
    InputFrame f;
    for (SDL_Keycode k : held) f.keys.set(static_cast<size_t>(InputFrame::KeyIndex(k)));
    for (SDL_Keycode k : down) {
      f.keys.set(static_cast<size_t>(InputFrame::KeyIndex(k)));
      f.keysDown.set(static_cast<size_t>(InputFrame::KeyIndex(k)));
    }
    // The buttons are set both as held and as newly pressed, just as for the keys in down.
    f.padDown = f.pad = padDown;
    f.horizontal = stickX;
    f.gamepadInUse = padDown != 0 || stickX != 0;
    h.input.PlayFrame(f);
    h.world.Tick(1.0f / 60);
  };
  play({}, {SDLK_TAB});
  EXPECT_EQ(h.ui.focused(), a);
  play({}, {SDLK_TAB});
  play({}, {SDLK_TAB});
  EXPECT_EQ(h.ui.focused(), c);
  play({}, {SDLK_TAB});
  EXPECT_EQ(h.ui.focused(), a) << "round at the end";
  // Focus is on A, the first button, so going back wraps round to C.
  play({SDLK_LSHIFT}, {SDLK_TAB});
  EXPECT_EQ(h.ui.focused(), c) << "Shift+Tab goes back";
  // Unlike Tab, the stick does not wrap at the end of the row.
  play({}, {}, 0, 0.9f);
  EXPECT_EQ(h.ui.focused(), c) << "nothing right of the last";
  // The stick swings from 0.9 straight to -0.9, and the new direction counts without a frame at
  // rest between.
  play({}, {}, 0, -0.9f);
  EXPECT_EQ(h.ui.focused(), b);
  play({}, {}, 0, -0.9f);
  EXPECT_EQ(h.ui.focused(), b) << "a stick held over does not repeat";
  // The frame at rest ends the held push, so the weaker -0.6 after it counts as a new one and
  // moves from B to A.
  play({}, {}, 0, 0);
  play({}, {}, 0, -0.6f);
  EXPECT_EQ(h.ui.focused(), a);

  // Focus is on A, the watched button, so a click would show in the log. The key must also still
  // read as pressed afterwards.
  for (SDL_Keycode chord : {SDLK_LALT, SDLK_RCTRL, SDLK_LGUI}) {
    play({chord}, {SDLK_RETURN});
    EXPECT_TRUE(log.events.empty()) << SDL_GetKeyName(chord);
    EXPECT_TRUE(h.input.GetKeyDown(SDLK_RETURN)) << "left for the window";
  }
  play({}, {SDLK_RETURN});
  EXPECT_EQ(log.events, (std::vector<std::string>{"a.press", "a.release", "a.click"}));
  EXPECT_FALSE(h.input.GetKeyDown(SDLK_RETURN)) << "the click took it";

  // The pad's Back and B each go back once and Alt+Escape does not, which makes 2.
  play({}, {}, 1u << SDL_CONTROLLER_BUTTON_BACK);
  play({}, {}, 1u << SDL_CONTROLLER_BUTTON_B);
  play({SDLK_LALT}, {SDLK_ESCAPE});
  EXPECT_EQ(backs, 2);
}

}  // namespace
