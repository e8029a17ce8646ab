/*
 * Maps characters to fixed bitmaps and measures text. Index makes the choice, folding accented and
 * then small letters into the 64 characters the table holds, and Glyph fetches the rows for its
 * result. TextWidth needs no glyphs, since every character advances by the same kAdvance.
 */
#include "engine/render/PixelFont.h"

#include <string_view>

#include "engine/text/Utf8.h"

namespace {
// Rows top to bottom; bit 2 is the left column.
constexpr uint8_t kGlyphs[PixelFont::kCount][PixelFont::kGlyphHeight] = {
    {0, 0, 0, 0, 0},  // ' '
    {2, 2, 2, 0, 2},  // '!'
    {0, 0, 0, 0, 0},  // '"'
    {5, 7, 5, 7, 5},  // '#'
    {0, 0, 0, 0, 0},  // '$'
    {5, 1, 2, 4, 5},  // '%'
    {0, 0, 0, 0, 0},  // '&'
    {2, 2, 0, 0, 0},  // '\''
    {1, 2, 2, 2, 1},  // '('
    {4, 2, 2, 2, 4},  // ')'
    {0, 5, 2, 5, 0},  // '*'
    {0, 2, 7, 2, 0},  // '+'
    {0, 0, 0, 2, 4},  // ','
    {0, 0, 7, 0, 0},  // '-'
    {0, 0, 0, 0, 2},  // '.'
    {1, 1, 2, 4, 4},  // '/'
    {7, 5, 5, 5, 7},  // '0'
    {2, 6, 2, 2, 7},  // '1'
    {6, 1, 2, 4, 7},  // '2'
    {6, 1, 2, 1, 6},  // '3'
    {5, 5, 7, 1, 1},  // '4'
    {7, 4, 6, 1, 6},  // '5'
    {3, 4, 7, 5, 7},  // '6'
    {7, 1, 2, 2, 2},  // '7'
    {7, 5, 7, 5, 7},  // '8'
    {7, 5, 7, 1, 6},  // '9'
    {0, 2, 0, 2, 0},  // ':'
    {0, 0, 0, 0, 0},  // ';'
    {1, 2, 4, 2, 1},  // '<'
    {0, 7, 0, 7, 0},  // '='
    {4, 2, 1, 2, 4},  // '>'
    {6, 1, 2, 0, 2},  // '?'
    {0, 0, 0, 0, 0},  // '@'
    {2, 5, 7, 5, 5},  // 'A'
    {6, 5, 6, 5, 6},  // 'B'
    {3, 4, 4, 4, 3},  // 'C'
    {6, 5, 5, 5, 6},  // 'D'
    {7, 4, 6, 4, 7},  // 'E'
    {7, 4, 6, 4, 4},  // 'F'
    {3, 4, 5, 5, 3},  // 'G'
    {5, 5, 7, 5, 5},  // 'H'
    {7, 2, 2, 2, 7},  // 'I'
    {1, 1, 1, 5, 2},  // 'J'
    {5, 5, 6, 5, 5},  // 'K'
    {4, 4, 4, 4, 7},  // 'L'
    {5, 7, 7, 5, 5},  // 'M'
    {6, 5, 5, 5, 5},  // 'N'
    {2, 5, 5, 5, 2},  // 'O'
    {6, 5, 6, 4, 4},  // 'P'
    {2, 5, 5, 6, 3},  // 'Q'
    {6, 5, 6, 5, 5},  // 'R'
    {3, 4, 2, 1, 6},  // 'S'
    {7, 2, 2, 2, 2},  // 'T'
    {5, 5, 5, 5, 7},  // 'U'
    {5, 5, 5, 5, 2},  // 'V'
    {5, 5, 7, 7, 5},  // 'W'
    {5, 5, 2, 5, 5},  // 'X'
    {5, 5, 2, 2, 2},  // 'Y'
    {7, 1, 2, 4, 7},  // 'Z'
    {6, 4, 4, 4, 6},  // '['
    {0, 0, 0, 0, 0},  // '\\'
    {3, 1, 1, 1, 3},  // ']'
    {0, 0, 0, 0, 0},  // '^'
    {0, 0, 0, 0, 7},  // '_'
};

// What U+00A0 .. U+017F look like in this font, one character each.
constexpr std::string_view kFolded =
    " !CL*Y'S\"CA<--R-O+23'UP.,1O>%%%?AAAAAAA"
    "CEEEEIIIIDNOOOOOXOUUUUYPBAAAAAAACEEEEIIIIDNOOOOO/OUUUUYPYAAAAAACCCCCCCCD"
    "DDDEEEEEEEEEEGGGGGGGGHHHHIIIIIIIIIIIIJJKKKLLLLLLLLLLNNNNNNNNNOOOOOOOORRR"
    "RRRSSSSSSSSTTTTTTUUUUUUUUUUUUWWYYYZZZZZZS";
}  // namespace

// Folding comes first because its result must still pass the range test: 'é' (U+00E9) becomes 'E',
// 69, and so index 37. Whatever falls outside 32 to 95 gets 0, the blank glyph of the space, so
// the result is a valid index into kGlyphs for every input.
int PixelFont::Index(char32_t c) {
  if (c >= 0xA0 && c < 0xA0 + kFolded.size()) c = static_cast<unsigned char>(kFolded[c - 0xA0]);
  if (c >= 'a' && c <= 'z') c = c - 'a' + 'A';
  if (c < kFirst || c >= kFirst + kCount) return 0;
  return static_cast<int>(c) - kFirst;
}

// Points at kGlyphHeight bytes of static data; a row of 5, binary 101, inks the left and right
// columns.
const uint8_t* PixelFont::Glyph(char32_t c) { return kGlyphs[Index(c)]; }

int PixelFont::TextWidth(std::string_view text, int pixel) {
  // The gap after the last character is not counted: three characters at pixel 2 take (3 * 4 - 1)
  // * 2 = 22. Empty text is set apart because the formula would give it a negative width.
  return text.empty() ? 0 : (static_cast<int>(Utf8::Length(text)) * kAdvance - 1) * pixel;
}
