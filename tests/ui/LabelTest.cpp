// The pixel font and labels, drawn for real on an off-screen renderer.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Label.h"
#include "engine/ui/UiFont.h"
#include "tests/ui/UiHarness.h"

namespace {

constexpr Color kRed{230, 20, 20, 255};
constexpr Color kEdge{30, 18, 44, 255};

int Ink(std::string_view text) {
  int n = 0;
  for (char c : text) {
    const UiFont::Glyph& g = UiFont::Find(c);
    for (int r = -UiFont::kAbove; r < UiFont::kHeight; ++r)
      for (int x = 0; x < g.width; ++x) n += g.Ink(x, r);
  }
  return n;
}

TEST(UiFont, HasWhatTheGameShows) {
  for (char c : std::string("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz x:/+-!?.,%()'\""))
    EXPECT_TRUE(UiFont::Has(c)) << "'" << c << "'";
  for (char c : {UiFont::kCoin, UiFont::kHeart, UiFont::kStar}) EXPECT_TRUE(UiFont::Has(c));
  EXPECT_FALSE(UiFont::Has('~'));
  EXPECT_GT(Ink("~"), 0) << "a missing character shows as a box, not as nothing";
  // Digits share one width, so a counting score keeps still.
  for (char d = '0'; d <= '9'; ++d) EXPECT_EQ(UiFont::Advance(d), UiFont::Advance('0'));
  EXPECT_EQ(UiFont::LineWidth("HI"), 6 + 1 + 4);
}

TEST(Label, DrawsItsTextWhereItsAlignmentPutsIt) {
  struct Case {
    Label::Align align;
    int left;
  };
  // The box runs from x 100 to 500; "HI" at 4 units a pixel is 44 wide.
  const Case cases[] = {{Label::Align::Left, 100}, {Label::Align::Centre, 278}, {Label::Align::Right, 456}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.align));
    UiHarness h;
    Offscreen shot;
    auto* l = h.Add<Label>("Score", {100, 200}, {400, 100});
    l->SetText("HI");
    l->color = kRed;
    l->align = c.align;
    shot.Draw(h.ui);
    SDL_Rect ink = shot.Bounds(kRed);
    EXPECT_EQ(ink.x, c.left);
    EXPECT_EQ(ink.w, 44);
    EXPECT_EQ(ink.h, 28);
    EXPECT_EQ(ink.y, 250 - 14) << "capitals centred in the box";
    EXPECT_EQ(shot.Count(kRed), Ink("HI") * 16);
    EXPECT_GT(shot.Count(kEdge), 0) << "outlined for readability";
  }
}

TEST(Label, BreaksLinesToFitItsBox) {
  UiHarness h;
  auto* l = h.Add<Label>("Popup", {0, 0}, {240, 100});
  l->fontSize = 4;
  l->wrap = true;
  l->SetText("Not enough coins for this");
  Vector2 size = l->TextSize();
  EXPECT_LE(size.x, 240);
  EXPECT_GE(size.y, (UiFont::kLineAdvance + UiFont::kAscent) * 4) << "two lines at least";
  l->wrap = false;
  EXPECT_GT(l->TextSize().x, 240);
  EXPECT_EQ(l->TextSize().y, UiFont::kAscent * 4);
  l->SetText("one\ntwo\nthree");
  EXPECT_EQ(l->TextSize().y, (2 * UiFont::kLineAdvance + UiFont::kAscent) * 4);
}

}  // namespace
