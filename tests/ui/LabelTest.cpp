// The pixel font and labels, drawn for real on an off-screen renderer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "engine/ui/UiFont.h"
#include "tests/ui/UiHarness.h"

namespace {

constexpr Color kRed{230, 20, 20, 255};
// No label is given this colour here, so it has to equal the default outline colour for the count
// in the alignment test to find anything.
constexpr Color kEdge{30, 18, 44, 255};

// Counts the font pixels that are set, as a reference for what a label should paint. Rows start at
// -kAbove because glyphs may reach above row 0.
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
  // Two glyph widths, 6 and 4, with a gap of 1 between them and none after the last: 11 font
  // pixels, or 44 units at 4 a pixel.
  EXPECT_EQ(UiFont::LineWidth("HI"), 6 + 1 + 4);
}

TEST(Label, DrawsItsTextWhereItsAlignmentPutsIt) {
  struct Case {
    Label::Align align;
    int left;
  };
  // The box runs from x 100 to 500; "HI" at 4 units a pixel is 44 wide.
  const Case cases[] = {{Label::Align::Left, 100}, {Label::Align::Centre, 278}, {Label::Align::Right, 456}};
  // The expected left edges follow from the width 44: centred it is 100 + (400 - 44) / 2 = 278,
  // and at the right 500 - 44 = 456.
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
    // Capitals are 7 font pixels high, and 7 * 4 = 28. The box's middle is y 250, so the ink
    // starts 14 above it.
    EXPECT_EQ(ink.h, 28);
    EXPECT_EQ(ink.y, 250 - 14) << "capitals centred in the box";
    // Each font pixel becomes a 4 x 4 block, hence 16 screen pixels, and the outline must not
    // cover any of them.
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
  // The last line adds only its ascent, not a full advance, so two lines measure one kLineAdvance
  // plus one kAscent.
  EXPECT_GE(size.y, (UiFont::kLineAdvance + UiFont::kAscent) * 4) << "two lines at least";
  l->wrap = false;
  EXPECT_GT(l->TextSize().x, 240);
  EXPECT_EQ(l->TextSize().y, UiFont::kAscent * 4);
  l->SetText("one\ntwo\nthree");
  // Wrapping is still off, so line breaks in the text count by themselves: three lines make two
  // advances and one ascent.
  EXPECT_EQ(l->TextSize().y, (2 * UiFont::kLineAdvance + UiFont::kAscent) * 4);
}

}  // namespace

namespace {
// Renders the UI between the two calls and returns the canvas's fingerprint of that render, to
// compare renders without their pixels.
uint64_t Signature(Offscreen& shot, UiSystem& ui) {
  shot.canvas->BeginSignature();
  ui.Render(*shot.canvas);
  return shot.canvas->EndSignature();
}

// Copies whole rows with any padding. The copies compared come from the same surface, so their
// layout is the same.
std::vector<uint8_t> Pixels(const Offscreen& shot) {
  const auto* p = static_cast<const uint8_t*>(shot.surface->pixels);
  return {p, p + static_cast<size_t>(shot.surface->pitch) * shot.surface->h};
}
// Where two pictures first differ, as "x, y: r g b a against r g b a"; empty when they do not.
std::string Difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  // Goes a pixel, four bytes, at a time and stops at the end of the shorter picture; the size
  // check after the loop catches a difference in length.
  for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
    if (std::equal(a.begin() + static_cast<long>(i), a.begin() + static_cast<long>(i) + 4,
                   b.begin() + static_cast<long>(i))) {
      continue;
    } else {
      // i / 4 is the pixel's index, split into column and row by the canvas width. This holds only
      // while rows carry no padding.
      std::string out = std::to_string(i / 4 % Canvas::kWidth) + ", " + std::to_string(i / 4 / Canvas::kWidth) + ":";
      for (int k = 0; k < 4; ++k) out += " " + std::to_string(a[i + static_cast<size_t>(k)]);
      out += " against";
      for (int k = 0; k < 4; ++k) out += " " + std::to_string(b[i + static_cast<size_t>(k)]);
      return out;
    }
  return a.size() == b.size() ? "" : "sizes differ";
}
}  // namespace

TEST(Label, TextThatStaysDrawsFromItsPictureAsItDidBoxByBox) {
  UiHarness h;
  Offscreen shot;
  auto* plain = h.Add<Label>("Plain", {40, 40}, {400, 60});
  // The x after \x01 is no hex digit and so ends the escape: the text holds character 1 followed
  // by "x12".
  plain->SetText("TIME 396 \x01x12");
  auto* shadowed = h.Add<Label>("Shadowed", {40, 140}, {300, 200});
  shadowed->SetText("Press jump to start, or any key to go on");
  shadowed->wrap = true;
  shadowed->outline = false;
  shadowed->shadow = true;
  shadowed->shadowColor = {10, 10, 10, 255};
  shadowed->fontSize = 2.5f;
  shadowed->align = Label::Align::Right;
  auto* glass = h.Add<Label>("Glass", {500, 40}, {400, 60});  // a see-through shadow stays boxes
  glass->SetText("LEVEL 1");
  glass->shadow = true;
  auto* both = h.Add<Label>("Both", {500, 300}, {300, 80});
  both->SetText("Élan ÿ");
  both->shadow = true;
  both->shadowColor = {200, 0, 0, 255};
  both->fontSize = 5.3f;

  // Taking the fingerprint must not count as a first draw, for the text is still expected box by
  // box in the next one.
  const uint64_t signed1 = Signature(shot, h.ui);  // before anything is drawn
  shot.Draw(h.ui, {60, 90, 200, 255});
  // The reference: the second draw, made from the pictures, must match it in every byte.
  const std::vector<uint8_t> boxes = Pixels(shot);
  EXPECT_FALSE(plain->drawnFromPicture()) << "text new this frame is drawn box by box";
  shot.Draw(h.ui, {60, 90, 200, 255});
  EXPECT_TRUE(plain->drawnFromPicture() && shadowed->drawnFromPicture() && both->drawnFromPicture());
  EXPECT_FALSE(glass->drawnFromPicture());
  EXPECT_EQ(Difference(Pixels(shot), boxes), "");
  EXPECT_EQ(Signature(shot, h.ui), signed1) << "the fingerprint does not depend on how the text was drawn";

  // New text: box by box for a frame, then its own new picture.
  plain->SetText("TIME 395 \x01x12");
  shot.Draw(h.ui, {60, 90, 200, 255});
  const std::vector<uint8_t> changed = Pixels(shot);
  EXPECT_NE(Difference(changed, boxes), "");
  EXPECT_NE(Signature(shot, h.ui), signed1);
  EXPECT_FALSE(plain->drawnFromPicture());
  shot.Draw(h.ui, {60, 90, 200, 255});
  EXPECT_TRUE(plain->drawnFromPicture());
  // Compared with the new text's own box-by-box draw, so a picture left from the old text would
  // fail here.
  EXPECT_EQ(Difference(Pixels(shot), changed), "");
}
