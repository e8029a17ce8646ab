// Pages in a scroll view: drags, flicks, snapping and centring on a child, also with the game clock stopped.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Picture.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiForm.h"
#include "tests/ui/UiHarness.h"

namespace {

// A view 400 wide at x 200..600 with three pages side by side, a button in the middle of each.
struct Pages {
  UiHarness h;
  ScrollView* view;
  std::vector<Button*> buttons;
  std::vector<int> centred;
  int clicks = 0;

  Pages() {
    view = h.Add<ScrollView>("View", {200, 100}, {400, 200});
    GameObject* content = h.world.CreateObject("Content", &view->transform());
    for (int i = 0; i < 3; ++i) {
      auto* page = h.Add<Widget>("Page", {400.0f * i, 0}, {400, 200}, &content->transform());
      auto* face = h.Add<Picture>("Level", {100, 50}, {200, 100}, &page->transform());
      Button* b = face->gameObject().AddComponent<Button>();
      b->onClick = [this] { ++clicks; };
      buttons.push_back(b);
    }
    view->onCentered = [this](int page) { centred.push_back(page); };
  }
  float contentX() const { return view->content()->localPosition().x; }
  void Settle() { h.Idle(40); }
};

struct DragCase {
  const char* what;
  int from;
  float dx;      // finger travel
  float speed;   // at release, layout units per second
  int page;      // where it settles
  int rest = 0;  // frames the finger keeps still before lifting
};

TEST(ScrollView, SettlesOnTheNearestPageOrTheFlickedOne) {
  const DragCase cases[] = {
      {"short slow drag goes back", 0, -150, 0, 0},
      {"long slow drag goes on", 0, -250, 0, 1},
      {"short flick goes on", 1, -60, -1500, 2},
      {"flick back", 1, 60, 1500, 0},
      {"flick past the last page stays", 2, -80, -1500, 2},
      {"slow drag past the first page springs back", 0, 300, 0, 0},
      {"a flick held still before lifting is no flick", 0, -60, -1500, 0, 10},
  };
  for (const DragCase& c : cases) {
    SCOPED_TRACE(c.what);
    Pages p;
    p.view->CenterOnPage(c.from, false);
    p.centred.clear();
    Vector2 start{400, 200};
    p.h.Frame({{0, TouchPhase::Began, start}});
    // A drag in four moves; only the last one has the release speed.
    for (int i = 1; i <= 4; ++i) {
      Vector2 at{start.x + c.dx * i / 4, start.y};
      float step = c.dx / 4;
      float seconds = i == 4 && c.speed != 0 ? step / c.speed : 0.25f;
      p.h.Frame({{0, TouchPhase::Moved, at, {step, 0}, seconds}});
    }
    // Resting keeps the last movement's figures, as the input reports them.
    Vector2 end{start.x + c.dx, start.y}, last{c.dx / 4, 0};
    float took = c.speed != 0 ? c.dx / 4 / c.speed : 0.25f;
    for (int i = 0; i < c.rest; ++i) p.h.Frame({{0, TouchPhase::Stationary, end, last, took}});
    p.h.Frame({{0, TouchPhase::Ended, end, last, took}});
    p.Settle();
    EXPECT_EQ(p.view->currentPage(), c.page);
    EXPECT_NEAR(p.contentX(), -400.0f * c.page, 0.01f);
    EXPECT_EQ(p.centred, std::vector<int>{c.page});
    EXPECT_EQ(p.clicks, 0) << "a drag that began on a button is no click";
  }
}

TEST(ScrollView, ADragThatBeganOnAButtonScrollsInsteadOfClicking) {
  Pages p;
  p.h.Frame({{0, TouchPhase::Began, {400, 200}}});
  p.h.Frame({{0, TouchPhase::Moved, {405, 200}}});
  EXPECT_TRUE(p.buttons[0]->isPressed()) << "a small wobble is still a press";
  EXPECT_EQ(p.contentX(), 0);
  p.h.Frame({{0, TouchPhase::Moved, {300, 200}}});
  EXPECT_FALSE(p.buttons[0]->isPressed());
  EXPECT_NEAR(p.contentX(), -100, 0.01f) << "the content follows the whole drag";
  p.h.Frame({{0, TouchPhase::Ended, {400, 200}}});
  EXPECT_EQ(p.clicks, 0);
  p.h.Stroke(1, {{400, 200}, {402, 201}});
  EXPECT_EQ(p.clicks, 1) << "a tap still clicks";
}

TEST(ScrollView, PagesOutOfViewTakeNoTouches) {
  Pages p;
  // The second page's button lies at x 700..900, outside the view.
  EXPECT_EQ(p.h.ui.HitTest({800, 200}), nullptr);
  p.view->CenterOnPage(1, false);
  EXPECT_EQ(p.h.ui.HitTest({400, 200}), p.buttons[1]);
}

TEST(ScrollView, CentresOnAChildWhileTheGameClockIsStopped) {
  Pages p;
  p.h.world.setTimeScale(0);
  p.view->CenterOn(p.buttons[2]->transform());
  EXPECT_EQ(p.view->targetPage(), 2);
  p.h.Idle(3);
  EXPECT_LT(p.contentX(), 0) << "under way";
  EXPECT_GT(p.contentX(), -800);
  EXPECT_TRUE(p.centred.empty());
  p.Settle();
  EXPECT_NEAR(p.contentX(), -800, 0.01f);
  EXPECT_EQ(p.centred, std::vector<int>{2});
}

TEST(ScrollView, KeyboardFocusOnAnotherPageSlidesItIn) {
  Pages p;
  p.view->gameObject().AddComponent<UiForm>();
  p.h.Frame({}, {SDLK_RIGHT});
  EXPECT_EQ(p.h.ui.focused(), p.buttons[0]);
  p.h.Frame({}, {SDLK_RIGHT});
  EXPECT_EQ(p.h.ui.focused(), p.buttons[1]);
  EXPECT_EQ(p.view->targetPage(), 1);
  p.Settle();
  EXPECT_NEAR(p.contentX(), -400, 0.01f);
}

}  // namespace
