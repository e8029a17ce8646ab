#pragma once
#include <cstdint>
#include <string_view>

// A tiny built-in font of 3 x 5 pixel capitals, digits and signs, for debug labels and art review.
// Small letters draw as capitals; characters it lacks draw as a space.
class PixelFont {
 public:
  static constexpr int kGlyphWidth = 3, kGlyphHeight = 5, kAdvance = 4;
  static constexpr int kFirst = 32, kCount = 64;  // ' ' to '_'
  // Bit (2 - column) of row r is set where the glyph has ink.
  static const uint8_t* Glyph(char c);
  static int Index(char c);  // 0 .. kCount-1; the space for unknown characters
  static int TextWidth(std::string_view text, int pixel) {
    return text.empty() ? 0 : (static_cast<int>(text.size()) * kAdvance - 1) * pixel;
  }
};
