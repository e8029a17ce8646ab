/*
 * Decodes, counts and encodes UTF-8 one code point at a time. Length steps through the text with
 * Next, so a byte skipped as malformed counts as one character.
 */
#include "engine/text/Utf8.h"

namespace Utf8 {

// pos must be below text.size(), since the first byte is read without a check.
char32_t Next(std::string_view text, size_t& pos) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char b = byte(pos);
  int extra = 0;
  char32_t c = 0;
  if (b < 0x80) {
    ++pos;
    return b;
  }
  if ((b & 0xE0) == 0xC0) extra = 1, c = b & 0x1F;
  else if ((b & 0xF0) == 0xE0) extra = 2, c = b & 0x0F;
  else if ((b & 0xF8) == 0xF0) extra = 3, c = b & 0x07;
  else {
    ++pos;
    return kReplacement;
  }
  // pos + extra is the sequence's last byte: a three-byte character at 4 needs a size of at least
  // 7.
  if (pos + static_cast<size_t>(extra) >= text.size()) {
    ++pos;
    return kReplacement;
  }
  for (int i = 1; i <= extra; ++i) {
    const unsigned char n = byte(pos + static_cast<size_t>(i));
    if ((n & 0xC0) != 0x80) {
      ++pos;
      return kReplacement;
    }
    // Each following byte adds six bits: C3 A9 starts with 3, and 3 << 6 | 0x29 gives 0xE9.
    c = (c << 6) | (n & 0x3F);
  }
  // Overlong forms, surrogates and values past Unicode are not characters.
  static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
  // kLeast is indexed by the number of extra bytes. C0 80 decodes to 0, below the 0x80 that two
  // bytes must reach, so it is refused.
  if (c < kLeast[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++pos;
    return kReplacement;
  }
  pos += static_cast<size_t>(extra) + 1;
  return c;
}

size_t Length(std::string_view text) {
  size_t n = 0;
  for (size_t pos = 0; pos < text.size(); ++n) Next(text, pos);
  return n;
}

void Append(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace Utf8
