#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 as the game's texts hold it: translations bring accents, and widths count characters, not bytes.
namespace Utf8 {
constexpr char32_t kReplacement = 0xFFFD;
// The code point at pos, moving pos past it. A malformed or cut sequence gives kReplacement and moves
// one byte, so a bad string still draws (as boxes) instead of stopping.
char32_t Next(std::string_view text, size_t& pos);
size_t Length(std::string_view text);  // code points
void Append(std::string& out, char32_t c);
}  // namespace Utf8
