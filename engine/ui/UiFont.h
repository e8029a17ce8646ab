#pragma once
#include <cstdint>
#include <string_view>

// The game's own pixel font: chunky capitals, small letters with descenders, digits of one width (so
// counters do not jiggle), the signs the game shows, coin, heart and star glyphs, and the accented
// letters and signs of Latin-1 and Latin Extended-A. Glyphs are up to 11 pixels wide, 7 above the
// baseline and 2 below; accents on capitals reach up to kAbove more rows. Text is UTF-8; characters it
// lacks draw as a hollow box.
class UiFont {
 public:
  static constexpr int kAscent = 7, kDescent = 2, kHeight = kAscent + kDescent;
  static constexpr int kAbove = 3;                  // rows over the capitals, for their accents
  static constexpr int kLineAdvance = kHeight + 2;  // room for outlines between lines
  static constexpr int kMaxWidth = 11;              // the widest: the IJ pair
  // Glyphs of the characters outside ASCII, put in text as these bytes.
  static constexpr char kCoin = '\x01', kHeart = '\x02', kStar = '\x03';

  struct Glyph {
    uint8_t width = 0;
    uint16_t rows[kAbove + kHeight] = {};  // bit (width - 1 - column) is ink; rows from -kAbove down
    // row runs from -kAbove (accent space) through kHeight - 1 (the lowest descender row).
    bool Ink(int column, int row) const { return (rows[row + kAbove] >> (width - 1 - column)) & 1; }
  };

  static const Glyph& Find(char32_t c);
  static bool Has(char32_t c);
  static int Advance(char32_t c) { return Find(c).width + 1; }
  // Width in font pixels of one line of UTF-8 (no line breaks), from the first ink column to the last.
  static int LineWidth(std::string_view line);
};
