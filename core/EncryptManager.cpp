/*
 * Scrambles text into Base64 and restores it. encode() XORs the text with the repeating key and
 * then writes Base64; decode() undoes the two steps in the opposite order. XOR with the same key
 * is its own inverse, so one XOR step serves both directions, provided the key position advances
 * the same way in each. The key runs over UTF-16 units, so non-ASCII text is split into code
 * points and rebuilt as UTF-8, while pure ASCII takes a shorter path of one byte per unit.
 */
#include "core/EncryptManager.h"

#include <cstdint>

#include "engine/Log.h"

namespace {
constexpr char32_t kReplacement = 0xFFFD;

// Reads one code point of UTF-8 at s[i], advancing i; malformed bytes read as U+FFFD, as a
// decoder that never fails would.
char32_t NextCodePoint(std::string_view s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b = byte(i);
  if (b < 0x80) {
    ++i;
    return b;
  }
  // Counts the continuation bytes the lead byte calls for. 0xC0 and 0xC1 could only start overlong
  // forms and give -1; bytes above 0xF4 fall into the 0xE0 case here and are turned away by the
  // next test.
  int extra = b >= 0xF0 && b <= 0xF4 ? 3 : b >= 0xE0 ? 2 : b >= 0xC2 && b < 0xE0 ? 1 : -1;
  if (extra < 0 || (b >= 0xF0 && extra != 3)) {
    ++i;
    return kReplacement;
  }
  // Keeps the lead byte's payload bits: 5, 4 or 3 of them for 1, 2 or 3 continuation bytes. E2 82
  // AC starts as 0x2, then becomes 0x82 and finally 0x20AC.
  char32_t cp = b & (0x3F >> extra);
  size_t k = i + 1;
  for (int n = 0; n < extra; ++n, ++k) {
    if (k >= s.size() || (byte(k) & 0xC0) != 0x80) {
      // The byte that broke the sequence is not consumed, so the next call reads it afresh and a
      // valid character after a cut-off one survives.
      i = k;
      return kReplacement;
    }
    cp = (cp << 6) | (byte(k) & 0x3F);
  }
  i = k;
  bool overlong = (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
  if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
  return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Strict standard Base64: whole groups of four, padding only at the end. False when malformed.
bool Base64Decode(std::string_view text, std::string& out) {
  out.clear();
  if (text.size() % 4 != 0) return false;
  size_t pad = 0;
  // Only the last two characters decide the padding; an "=" anywhere else reaches Base64Value,
  // gets -1 and fails the whole text.
  if (!text.empty() && text.back() == '=') pad = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    bool last = i + 4 == text.size();
    uint32_t v = 0;
    for (size_t k = 0; k < 4; ++k) {
      char c = text[i + k];
      int d;
      if (c == '=' && last && k >= 4 - pad) {
        d = 0;
      } else {
        d = Base64Value(c);
        if (d < 0) return false;
      }
      v = (v << 6) | static_cast<uint32_t>(d);
    }
    out += static_cast<char>(v >> 16);
    // Each "=" in the last group drops one output byte: "QQ==" has pad 2 and yields the single
    // byte 0x41.
    if (!last || pad < 2) out += static_cast<char>((v >> 8) & 0xFF);
    if (!last || pad < 1) out += static_cast<char>(v & 0xFF);
  }
  return true;
}
}  // namespace

EncryptManager& EncryptManager::getInstance() {
  static EncryptManager instance;
  return instance;
}

std::string EncryptManager::xorMessage(std::string_view message) const {
  std::string out;
  out.reserve(message.size());
  bool ascii = true;
  for (char c : message) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (ascii) {  // every identifier: one unit per byte
    for (size_t i = 0; i < message.size(); ++i) out += static_cast<char>(message[i] ^ KEY[i % KEY.size()]);
    return out;
  }
  // The key is ASCII, so XOR keeps each unit in its UTF-8 length class and surrogates paired.
  size_t unit = 0;
  // Each call uses up one key character, so it must run exactly once per UTF-16 unit; a surrogate
  // pair takes two.
  auto key = [&]() { return static_cast<char16_t>(KEY[unit++ % KEY.size()]); };
  for (size_t i = 0; i < message.size();) {
    char32_t cp = NextCodePoint(message, i);
    if (cp < 0x10000) {
      AppendUtf8(out, static_cast<char16_t>(cp) ^ key());
    } else {
      // Splits the code point into its surrogates: 0x1F600 gives 0xD83D and 0xDE00. They are
      // separate statements so that the high unit takes its key character before the low one.
      char16_t high = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)) ^ key();
      char16_t low = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)) ^ key();
      AppendUtf8(out, 0x10000 + ((char32_t(high) - 0xD800) << 10) + (char32_t(low) - 0xDC00));
    }
  }
  return out;
}

std::string EncryptManager::encode(std::string_view text) const {
  std::string bytes = xorMessage(text);
  std::string out(Base64Length(bytes.size()), '\0');
  Base64Encode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), out.data());
  return out;
}

std::string EncryptManager::decode(std::string_view text) const {
  std::string bytes;
  if (!Base64Decode(text, bytes)) {
    Log::Error("EncryptManager: cannot decode a text that is not Base64 (" + std::to_string(text.size()) +
               " characters)");
    return {};
  }
  // The usual case, an ASCII identifier, is XORed in place: one text and, when short, no allocation.
  for (char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80) return xorMessage(bytes);
  // Gives the same result as the ASCII branch of xorMessage(), so the two must keep the same key
  // indexing.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(bytes[i] ^ KEY[i % KEY.size()]);
  return bytes;
}
