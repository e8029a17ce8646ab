#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#ifndef BRICKLEAP_SCRAMBLE_KEY
#error "BRICKLEAP_SCRAMBLE_KEY is set by core/CMakeLists.txt"
#endif

// Identifiers handed to the engine and the settings store are kept scrambled in the program: the
// text XORed unit by unit (UTF-16) with a repeating 6-character key, written as UTF-8 in standard
// Base64. They are decoded at every use, so their plain text never stands in the program's data.
//
//   SCRAMBLED("Player")  the stored Base64 text, made at compile time (std::string_view)
//   DECODED("Player")    that text decoded now (std::string)
class EncryptManager {
 public:
  static constexpr std::string_view KEY = BRICKLEAP_SCRAMBLE_KEY;

  static EncryptManager& getInstance();

  // Scrambled text in, plain text out. Text that is not Base64 gives "" and a log line.
  std::string decode(std::string_view text) const;
  // Plain text in, scrambled text out (how the literals are prepared; the game only decodes).
  std::string encode(std::string_view text) const;

  static constexpr size_t Base64Length(size_t bytes) { return (bytes + 2) / 3 * 4; }
  // Standard alphabet with "=" padding; `out` takes Base64Length(n) characters.
  static constexpr void Base64Encode(const unsigned char* in, size_t n, char* out) {
    constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (size_t i = 0; i < n; i += 3) {
      unsigned v = unsigned(in[i]) << 16;
      if (i + 1 < n) v |= unsigned(in[i + 1]) << 8;
      if (i + 2 < n) v |= unsigned(in[i + 2]);
      *out++ = alphabet[(v >> 18) & 63];
      *out++ = alphabet[(v >> 12) & 63];
      *out++ = i + 1 < n ? alphabet[(v >> 6) & 63] : '=';
      *out++ = i + 2 < n ? alphabet[v & 63] : '=';
    }
  }

 private:
  EncryptManager() = default;
  // The XOR step shared by both directions, on UTF-8 text taken as UTF-16 units.
  std::string xorMessage(std::string_view message) const;
};

static_assert(
    [] {
      if (EncryptManager::KEY.size() != 6) return false;
      for (char c : EncryptManager::KEY)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
      return true;
    }(),
    "the scramble key must be exactly 6 ASCII letters or digits");

// A scrambled literal: only its Base64 text is kept.
template <size_t N>
struct ScrambledLiteral {
  char text[N + 1]{};
  constexpr std::string_view view() const { return {text, N}; }
};

// Scrambles an ASCII literal at compile time; the plain literal is used only here and not emitted.
// Identifiers are ASCII, so each XORed unit is one UTF-8 byte, as encode() would produce.
template <size_t N>
consteval auto Scramble(const char (&plain)[N]) {
  ScrambledLiteral<EncryptManager::Base64Length(N - 1)> out;
  unsigned char bytes[N]{};
  for (size_t i = 0; i + 1 < N; ++i) {
    if (static_cast<unsigned char>(plain[i]) >= 0x80) throw "scrambled identifiers are ASCII";
    bytes[i] = static_cast<unsigned char>(plain[i] ^ EncryptManager::KEY[i % EncryptManager::KEY.size()]);
  }
  EncryptManager::Base64Encode(bytes, N - 1, out.text);
  return out;
}

#define SCRAMBLED(plain)                                  \
  ([]() -> std::string_view {                             \
    static constexpr auto scrambled_ = ::Scramble(plain); \
    return scrambled_.view();                             \
  }())

#define DECODED(plain) (::EncryptManager::getInstance().decode(SCRAMBLED(plain)))
