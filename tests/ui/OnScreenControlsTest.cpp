// The on-screen controls: when they show, where they sit, and what thumbs on them report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/DPad.h"
#include "engine/ui/OnScreenControls.h"
#include "tests/ui/UiHarness.h"

namespace {
using Control = OnScreenControls::Control;

// The bound callbacks hold this object's address, so it must not be copied or moved after it is
// built.
struct Thumbs {
  UiHarness h;
  OnScreenControls* controls;
  std::vector<std::string> events;

  explicit Thumbs(BuildKind kind = BuildKind::Phone) {
    h.input.SetBuildKind(kind);
    controls = OnScreenControls::Build(&h.root->transform());
    // In the order of Control's values, because the loop uses one index for both the name and the
    // control.
    const char* names[] = {"left", "right", "down", "jump", "fire"};
    for (int c = 0; c < OnScreenControls::kControls; ++c) {
      std::string name = names[c];
      controls->Bind(
          static_cast<Control>(c), [this, name] { events.push_back(name + " on"); },
          [this, name] { events.push_back(name + " off"); });
    }
    controls->onPadReleased = [this] { events.push_back("pad free"); };
    // One frame runs before a test reads layout boxes or sends touches.
    h.Idle();
  }
  // Jump and Fire are buttons with widgets of their own, while the directions are arms of one pad.
  // The control's value doubles as the arm's index, so Left, Right and Down must keep the numbers
  // the pad uses.
  Vector2 Middle(Control c) const {
    if (c == Control::Jump || c == Control::Fire)
      return controls->button(c)->gameObject().GetComponent<Widget>()->LayoutRect().centre();
    DPad* pad = controls->pad();
    return DPad::ArmBox(pad->LayoutRect(), static_cast<int>(c), true).centre();
  }
};

TEST(OnScreenControls, ShowOnTouchDevicesOrWhenAskedButNotWithAGamepad) {
  struct Case {
    BuildKind kind;
    bool asked, gamepad, shown;
  };
  const Case cases[] = {
      {BuildKind::Phone, false, false, true},    {BuildKind::TouchFirst, false, false, true},
      {BuildKind::Desktop, false, false, false}, {BuildKind::Desktop, true, false, true},
      {BuildKind::Phone, false, true, false},    {BuildKind::Desktop, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.kind) << " asked " << c.asked << " pad "
                                    << c.gamepad);
    Thumbs t(c.kind);
    // The setting and the gamepad come only after the constructor has played its frame, so the
    // controls must follow a change and not just a starting state.
    t.h.ui.SetShowControlsOnDesktop(c.asked);
    InputFrame f;
    f.gamepadInUse = c.gamepad;
    // The same input is played twice, so the check sees the settled state and not only the first
    // reaction.
    for (int i = 0; i < 2; ++i) {
      t.h.input.PlayFrame(f);
      t.h.world.Tick(1.0f / 60);
    }
    EXPECT_EQ(t.controls->shown(), c.shown);
    EXPECT_EQ(t.h.ui.HitTest(t.Middle(Control::Jump)) != nullptr, c.shown) << "hidden controls take no touches";
  }
}

TEST(OnScreenControls, SizedForThumbsWhereThumbsRest) {
  Thumbs t;
  UiRect pad = t.controls->pad()->LayoutRect();
  // The layout is 1280 x 720, so x 640 divides the left thumb's half from the right one's.
  for (int d : {DPad::kLeft, DPad::kRight, DPad::kDown}) {
    UiRect arm = DPad::ArmBox(pad, d, true);
    EXPECT_GE(arm.width(), 96);
    EXPECT_GE(arm.height(), 96);
    EXPECT_LT(arm.centre().x, 640) << "movement on the left";
    EXPECT_GT(arm.centre().y, 400) << "at the bottom";
  }
  for (Control c : {Control::Jump, Control::Fire}) {
    UiRect box = t.controls->button(c)->gameObject().GetComponent<Widget>()->LayoutRect();
    EXPECT_GE(box.width(), 96);
    EXPECT_GE(box.height(), 96);
    EXPECT_GT(box.x0, 640) << "actions on the right";
    EXPECT_GT(box.y0, 400);
    EXPECT_LE(box.x1, 1280);
    EXPECT_LE(box.y1, 720);
  }
  EXPECT_GT(t.Middle(Control::Jump).x, t.Middle(Control::Fire).x) << "jump is the outer button";
  EXPECT_LT(t.controls->gameObject().transform().Find("Thumbs")->gameObject().GetComponent<Widget>()->alpha, 1)
      << "drawn see-through";
}

TEST(OnScreenControls, AThumbSlidesAcrossThePadWhileTheOtherJumps) {
  Thumbs t;
  Vector2 left = t.Middle(Control::Left), right = t.Middle(Control::Right), down = t.Middle(Control::Down);
  Vector2 jump = t.Middle(Control::Jump);
  t.h.Frame({{0, TouchPhase::Began, left}});
  // Finger 0 jumps from one arm to the other in one move. The old arm must report off before the
  // new one reports on, and finger 1 presses jump in the same frame.
  t.h.Frame({{0, TouchPhase::Moved, right}, {1, TouchPhase::Began, jump}});
  EXPECT_TRUE(t.controls->IsHeld(Control::Right));
  EXPECT_FALSE(t.controls->IsHeld(Control::Left));
  EXPECT_TRUE(t.controls->IsHeld(Control::Jump));
  EXPECT_TRUE(t.h.ui.IsTouchCaptured(0) && t.h.ui.IsTouchCaptured(1)) << "the hero's own touch reading skips them";
  t.h.Frame({{0, TouchPhase::Moved, down}, {1, TouchPhase::Ended, jump}});
  // From the down arm to a point 300 to the right of the right arm's middle: the pad keeps the
  // finger and takes it as right, so "down off" and "right on" follow.
  t.h.Frame({{0, TouchPhase::Moved, {right.x + 300, right.y}}});  // slid off the pad: still its finger
  t.h.Frame({{0, TouchPhase::Ended, {right.x + 300, right.y}}});
  // "pad free" comes once, after the last arm's off, when the finger lifts; sliding between arms
  // does not report it.
  EXPECT_EQ(t.events, (std::vector<std::string>{"left on", "left off", "right on", "jump on", "right off", "down on",
                                                "jump off", "down off", "right on", "right off", "pad free"}));
}

TEST(OnScreenControls, HeldControlsLetGoWhenSwitchedOffOrHidden) {
  for (bool byGamepad : {false, true}) {
    SCOPED_TRACE(byGamepad ? "a gamepad is picked up" : "controls switched off");
    Thumbs t;
    // Both thumbs land in one frame, one on the pad and one on a button, so both kinds of control
    // have something to let go of.
    t.h.Frame({{0, TouchPhase::Began, t.Middle(Control::Left)}, {1, TouchPhase::Began, t.Middle(Control::Fire)}});
    if (byGamepad) {
      // The thumbs stay down; the controls go away under them.
      InputFrame f;
      f.gamepadInUse = true;
      // Both touches are still listed as down, so the releases can only come from the controls
      // being hidden, not from a lift.
      f.touchCount = 2;
      f.touches[0] = Touch{0, TouchPhase::Stationary, t.Middle(Control::Left), {}, 0};
      f.touches[1] = Touch{1, TouchPhase::Stationary, t.Middle(Control::Fire), {}, 0};
      t.h.input.PlayFrame(f);
      t.h.world.Tick(1.0f / 60);
      EXPECT_FALSE(t.controls->shown());
    } else {
      // No frame is played after this call, so the controls must let go within it.
      t.controls->SetControlsEnabled(false);
    }
    EXPECT_FALSE(t.controls->IsHeld(Control::Left));
    EXPECT_FALSE(t.controls->IsHeld(Control::Fire));
    // Both ways must give the same events in the same order: the pad's arm, the pad itself, then
    // the button.
    EXPECT_EQ(t.events, (std::vector<std::string>{"left on", "fire on", "left off", "pad free", "fire off"}));
  }
}

}  // namespace
