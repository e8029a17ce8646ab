#pragma once
#include <cstdint>
#include <string_view>

// A tiny built-in font of 3 x 5 pixel capitals, digits and signs, for debug labels and art review.
// Text is UTF-8. Small letters draw as capitals; accented letters of Latin-1 and Latin Extended-A as
// their plain letter (3 x 5 leaves no room for a mark); characters it lacks draw as a space.
class PixelFont {
 public:
  static constexpr int kGlyphWidth = 3, kGlyphHeight = 5, kAdvance = 4;
  static constexpr int kFirst = 32, kCount = 64;  // ' ' to '_'
  // Bit (2 - column) of row r is set where the glyph has ink.
  static const uint8_t* Glyph(char32_t c);
  static int Index(char32_t c);  // 0 .. kCount-1; the space for unknown characters
  static int TextWidth(std::string_view text, int pixel);
};
