// The slider's value from drags, taps and keys.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Slider.h"
#include "engine/ui/UiForm.h"
#include "tests/ui/UiHarness.h"

namespace {

// A bar from x 100 to 500 with a knob 40 wide: the knob's centre travels from 120 to 480.
struct SliderCase {
  const char* what;
  float start;
  std::vector<float> xs;  // down, moves, up
  // Expected value at the lift, (knob centre - 120) / 360: a tap at 390 gives 270 / 360 = 0.75.
  float value;
};

TEST(Slider, ValueFollowsTheFinger) {
  const SliderCase cases[] = {
      {"knob dragged to the middle", 0, {120, 200, 300}, 0.5f},
      {"knob taken off-centre keeps its hold", 0, {130, 310}, 0.5f},
      {"tap on the bar jumps there", 0, {390, 390}, 0.75f},
      {"tap then drag on", 0.25f, {480, 400, 210}, 0.25f},
      {"dragged past the end", 0.5f, {300, 700, 900}, 1.0f},
      {"dragged before the start", 0.5f, {300, -50}, 0.0f},
  };
  for (const SliderCase& c : cases) {
    SCOPED_TRACE(c.what);
    UiHarness h;
    auto* s = h.Add<Slider>("Volume", {100, 300}, {400, 40});
    s->knobWidth = 40;
    s->SetValueWithoutNotify(c.start);
    std::vector<float> seen;
    s->onChanged = [&](float v) { seen.push_back(v); };
    h.Frame({{0, TouchPhase::Began, {c.xs.front(), 320}}});
    // The last x is played as the lift, so its position counts too. In the off-centre case the
    // finger lands 10 right of the knob's centre and keeps that gap, so lifting at 310 leaves the
    // centre at 300, which is 0.5.
    for (size_t i = 1; i < c.xs.size(); ++i)
      h.Frame({{0, i + 1 == c.xs.size() ? TouchPhase::Ended : TouchPhase::Moved, {c.xs[i], 330}}});
    EXPECT_NEAR(s->value(), c.value, 1e-5f);
    // The tap-then-drag case jumps to 1.0 and comes back to its starting 0.25, so there the check
    // is that no two neighbouring reports are equal.
    if (s->value() != c.start) {
      ASSERT_FALSE(seen.empty());
      EXPECT_NEAR(seen.back(), c.value, 1e-5f) << "told of every change";
    } else {
      for (size_t i = 1; i < seen.size(); ++i) EXPECT_NE(seen[i], seen[i - 1]) << "only changes are told";
    }
    EXPECT_FALSE(s->isDragging());
  }
}

TEST(Slider, KeysStepItWhenFocused) {
  UiHarness h;
  auto* panel = h.Add<Widget>("Settings", {0, 0}, {1280, 720});
  panel->gameObject().AddComponent<UiForm>();
  auto* s = h.Add<Slider>("Music", {100, 300}, {400, 40}, &panel->transform());
  s->SetValueWithoutNotify(0.42f);
  int changes = 0;
  s->onChanged = [&](float) { ++changes; };
  h.Frame({}, {SDLK_RIGHT});  // shows focus
  ASSERT_EQ(h.ui.focused(), s);
  // The first press only brought up the focus and left 0.42 alone; this one goes to the next
  // tenth, not to 0.52.
  h.Frame({}, {SDLK_RIGHT});
  EXPECT_NEAR(s->value(), 0.5f, 1e-5f) << "steps land on whole tenths";
  // Five of these presses climb from 0.5 to 1.0; the other three push against the end.
  for (int i = 0; i < 8; ++i) h.Frame({}, {SDLK_RIGHT});
  EXPECT_FLOAT_EQ(s->value(), 1.0f);
  h.Frame({}, {SDLK_LEFT});
  EXPECT_NEAR(s->value(), 0.9f, 1e-5f);
  // One change to 0.5, five up to 1.0 and one back to 0.9.
  EXPECT_EQ(changes, 7) << "no change told at the end stop";
}

}  // namespace
