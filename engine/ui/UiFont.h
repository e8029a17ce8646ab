#pragma once
#include <cstdint>
#include <string_view>

// The game's own pixel font: chunky capitals, small letters with descenders, digits of one width (so
// counters do not jiggle), the signs the game shows, and coin, heart and star glyphs. Glyphs are up to
// 7 pixels wide, 7 above the baseline and 2 below. Characters it lacks draw as a hollow box.
class UiFont {
 public:
  static constexpr int kAscent = 7, kDescent = 2, kHeight = kAscent + kDescent;
  static constexpr int kLineAdvance = kHeight + 2;  // room for outlines between lines
  static constexpr int kMaxWidth = 7;
  // Glyphs of the characters outside ASCII, put in text as these bytes.
  static constexpr char kCoin = '\x01', kHeart = '\x02', kStar = '\x03';

  struct Glyph {
    uint8_t width = 0;
    uint8_t rows[kHeight] = {};  // bit (width - 1 - column) of each row is ink, top row first
    bool Ink(int column, int row) const { return (rows[row] >> (width - 1 - column)) & 1; }
  };

  static const Glyph& Find(char c);
  static bool Has(char c);
  static int Advance(char c) { return Find(c).width + 1; }
  // Width in font pixels of one line (no line breaks), from the first ink column to the last.
  static int LineWidth(std::string_view line);
};
