// UTF-8 decoding, and the fonts drawing every character of Latin-1 and Latin Extended-A.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/PixelFont.h"
#include "engine/text/Utf8.h"
#include "engine/ui/UiFont.h"

namespace {

// Counts the set pixels from fromRow up to, but not including, toRow. Negative rows lie above the
// letter's own box and hold the accents of capitals.
int Ink(const UiFont::Glyph& g, int fromRow = -UiFont::kAbove, int toRow = UiFont::kHeight) {
  int n = 0;
  for (int r = fromRow; r < toRow; ++r)
    for (int x = 0; x < g.width; ++x) n += g.Ink(x, r);
  return n;
}

// Compares pixel by pixel, since two glyphs such as é and è can have equally many pixels in
// different places. Widths are checked first, so no column is read that only one of them has.
bool SameInk(const UiFont::Glyph& a, const UiFont::Glyph& b) {
  if (a.width != b.width) return false;
  for (int r = -UiFont::kAbove; r < UiFont::kHeight; ++r)
    for (int x = 0; x < a.width; ++x)
      if (a.Ink(x, r) != b.Ink(x, r)) return false;
  return true;
}

// The no-break space and the soft hyphen: the font has them, but they need no ink.
bool Blank(char32_t c) { return c == 0xA0 || c == 0xAD; }

TEST(Utf8, DecodesAndRejects) {
  struct Case {
    std::string text;
    std::u32string want;
  };
  // Each rejected byte gives one U+FFFD and decoding resumes at the next byte. ED A0 80 would
  // spell U+D800, so it gives three.
  const Case cases[] = {
      {"Aé", U"Aé"},
      {"\xC3\x9F\xE2\x82\xAC\xF0\x9F\x99\x82", U"ß€🙂"},
      {"a\xC3", U"a\uFFFD"},                      // cut at the end
      {"\xC3(", U"\uFFFD("},                      // a lead without its follower
      {"\xC0\xAF", U"\uFFFD\uFFFD"},              // overlong '/'
      {"\xED\xA0\x80x", U"\uFFFD\uFFFD\uFFFDx"},  // a surrogate
      {"\xFF", U"\uFFFD"},
  };
  for (const Case& c : cases) {
    std::u32string got;
    // Next() moves pos itself; it must advance on a bad byte too, or this loop would not end.
    for (size_t pos = 0; pos < c.text.size();) got += Utf8::Next(c.text, pos);
    EXPECT_EQ(got, c.want) << c.text;
    EXPECT_EQ(Utf8::Length(c.text), c.want.size()) << c.text;
    std::string back;
    for (char32_t ch : c.want) Utf8::Append(back, ch);
    // Broken bytes cannot be restored from U+FFFD, so only texts that decoded without one must
    // encode back to themselves.
    if (c.want.find(Utf8::kReplacement) == std::u32string::npos) {
      EXPECT_EQ(back, c.text);
    }
  }
}

TEST(UiFont, DrawsEveryLatinCharacter) {
  // The box drawn for a missing character, kept to show that no Latin letter falls back to it.
  const UiFont::Glyph& box = UiFont::Find(0x2603);  // a snowman: not in the font
  for (char32_t c = 0xA0; c < 0x180; ++c) {
    EXPECT_TRUE(UiFont::Has(c)) << std::hex << static_cast<int>(c);
    if (Blank(c)) continue;
    const UiFont::Glyph& g = UiFont::Find(c);
    EXPECT_GT(Ink(g), 0) << std::hex << static_cast<int>(c);
    EXPECT_FALSE(SameInk(g, box)) << std::hex << static_cast<int>(c);
    EXPECT_LE(g.width, UiFont::kMaxWidth);
  }
  // Accented letters differ from their base and from each other, with the mark where it belongs.
  EXPECT_FALSE(SameInk(UiFont::Find(U'é'), UiFont::Find(U'e')));
  EXPECT_FALSE(SameInk(UiFont::Find(U'é'), UiFont::Find(U'è')));
  EXPECT_FALSE(SameInk(UiFont::Find(U'Ü'), UiFont::Find(U'Û')));
  EXPECT_GT(Ink(UiFont::Find(U'É'), -UiFont::kAbove, 0), 0) << "a capital's accent sits over it";
  // The right side counts all rows of E, so the accent must add nothing from row 0 down.
  EXPECT_EQ(Ink(UiFont::Find(U'É'), 0, UiFont::kHeight), Ink(UiFont::Find(U'E'))) << "the letter stays whole";
  EXPECT_GT(Ink(UiFont::Find(U'ç'), UiFont::kAscent, UiFont::kHeight), 0) << "a cedilla hangs below";
  EXPECT_GT(Ink(UiFont::Find(U'¿'), UiFont::kAscent, UiFont::kHeight), 0);
  // A dot left under the accent would add pixels above row 2 and break the equality.
  EXPECT_EQ(Ink(UiFont::Find(U'í'), -UiFont::kAbove, 2), Ink(UiFont::Find(U'´'), -UiFont::kAbove, 2))
      << "the accent replaces the dot of i";
}

// The literal with \xFF is split before "b" because a hex escape would take the b as another
// digit.
TEST(UiFont, MeasuresCodePointsNotBytes) {
  // "é" is two bytes but one glyph as wide as "e".
  EXPECT_EQ(UiFont::LineWidth("é"), UiFont::LineWidth("e"));
  EXPECT_EQ(UiFont::LineWidth("Ñuñoa"), UiFont::LineWidth("Nunoa"));
  // One empty column separates neighbouring glyphs, with none after the last, hence a + 1 at each
  // join.
  EXPECT_EQ(UiFont::LineWidth("Straße"),
            UiFont::LineWidth("Stra") + 1 + UiFont::Find(U'ß').width + 1 + UiFont::Find(U'e').width);
  // A broken byte is one box, not a stop.
  EXPECT_EQ(UiFont::LineWidth("a\xFF"
                              "b"),
            UiFont::LineWidth("a") + 1 + UiFont::Find(0x2603).width + 1 + UiFont::LineWidth("b"));
}

TEST(PixelFont, FoldsLatinToItsLettersAndCountsCodePoints) {
  for (char32_t c = 0xA1; c < 0x180; ++c)
    if (!Blank(c)) {
      EXPECT_NE(PixelFont::Index(c), 0) << std::hex << static_cast<int>(c);
    }
  EXPECT_EQ(PixelFont::Index(U'é'), PixelFont::Index('E'));
  EXPECT_EQ(PixelFont::Index(U'Ł'), PixelFont::Index('L'));
  EXPECT_EQ(PixelFont::Index(U'¿'), PixelFont::Index('?'));
  // Five glyphs on both sides, though the left text has seven bytes; case is folded along with the
  // accents.
  EXPECT_EQ(PixelFont::TextWidth("Ñandú", 2), PixelFont::TextWidth("NANDU", 2));
}

}  // namespace
