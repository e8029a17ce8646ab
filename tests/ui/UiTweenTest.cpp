// Widget tweens run on the real clock: forms animate while the game clock is stopped.
#include <gtest/gtest.h>

#include "engine/ui/Label.h"
#include "engine/ui/UiTween.h"
#include "tests/ui/UiHarness.h"

namespace {

TEST(UiTween, FinishesWhileTheGameClockIsStopped) {
  UiHarness h;
  auto* popup = h.Add<Label>("Popup", {100, 100}, {300, 60});
  GameObject& g = popup->gameObject();
  h.world.setTimeScale(0);
  int moved = 0, scaled = 0, faded = 0;
  UiTween::Move(g, {400, 50}, 0.5f, [&] { ++moved; });
  UiTween::Scale(
      g, 2, 0.25f, [&] { ++scaled; }, Ease::OutBack);
  UiTween::Fade(
      g, 0, 0.5f, [&] { ++faded; }, Ease::Linear, 0.25f);
  // Beside them a tween on the game clock, which must not move.
  GameObject* still = h.world.CreateObject("Still", &h.root->transform());
  h.world.tweens().LocalPosition(*still, {500, 500, 0}, 0.1f);

  h.Idle(20);  // a third of a second
  EXPECT_EQ(scaled, 1);
  EXPECT_EQ(moved + faded, 0);
  EXPECT_GT(popup->alpha, 0.5f) << "the fade waits for its delay";
  h.Idle(40);
  EXPECT_EQ(moved, 1);
  EXPECT_EQ(faded, 1);
  EXPECT_EQ(g.transform().localPosition(), (Vector3{400, 50, 0}));
  EXPECT_EQ(g.transform().localScale(), (Vector3{2, 2, 1}));
  EXPECT_EQ(popup->alpha, 0);
  EXPECT_EQ(still->transform().localPosition(), (Vector3{0, 0, 0}));

  // The layout follows: moved to (400, 50) and doubled about its pivot, the top-left corner.
  EXPECT_EQ(popup->LayoutRect(), (UiRect{400, 50, 1000, 170}));
}

TEST(UiTween, ANewTweenOfTheSameKindReplacesTheOld) {
  UiHarness h;
  auto* w = h.Add<Widget>("Form", {0, 0}, {10, 10});
  int first = 0, second = 0;
  UiTween::Fade(w->gameObject(), 0, 0.2f, [&] { ++first; });
  h.Idle(2);
  UiTween::Fade(w->gameObject(), 1, 0.2f, [&] { ++second; });
  h.Idle(30);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(w->alpha, 1);
}

}  // namespace
