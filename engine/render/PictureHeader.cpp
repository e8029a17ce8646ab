/*
 * Recognises a picture by its leading bytes and reads its size from fixed places, or for JPEG by
 * walking the segments. Each length test comes before the reads it covers, so data that is too
 * short or of another format ends in nullopt.
 */
#include "engine/render/PictureHeader.h"

#include <cstring>

namespace {
// Joining bytes by shifts makes the result independent of the machine's byte order and of
// alignment.
uint32_t Big16(const uint8_t* p) { return static_cast<uint32_t>(p[0]) << 8 | p[1]; }
uint32_t Big32(const uint8_t* p) { return Big16(p) << 16 | Big16(p + 2); }
uint32_t Little16(const uint8_t* p) { return static_cast<uint32_t>(p[1]) << 8 | p[0]; }
uint32_t Little32(const uint8_t* p) { return Little16(p + 2) << 16 | Little16(p); }

// JPEG keeps its size in the first start-of-frame segment, after any number of other segments.
std::optional<PictureHeader> Jpeg(const uint8_t* d, size_t n) {
  size_t i = 2;
  while (i + 4 <= n) {
    if (d[i] != 0xFF) return std::nullopt;
    const uint8_t marker = d[i + 1];
    if (marker == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
      i += 2;
      continue;
    }
    // The length counts its own two bytes but not the marker's two: with 16, the next marker is 18
    // bytes on.
    const size_t length = Big16(d + i + 2);
    if (length < 2) return std::nullopt;
    // C4, C8 and CC lie inside the range but do not start a frame.
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (i + 9 > n) return std::nullopt;
      // Height is stored before width, after one byte of sample precision.
      return PictureHeader{"JPG", Big16(d + i + 7), Big16(d + i + 5)};
    }
    i += 2 + length;
  }
  return std::nullopt;
}
}  // namespace

std::optional<PictureHeader> PictureHeader::Read(const uint8_t* d, size_t n) {
  if (!d) return std::nullopt;
  static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (n >= 24 && std::memcmp(d, kPng, 8) == 0 && std::memcmp(d + 12, "IHDR", 4) == 0)
    return PictureHeader{"PNG", Big32(d + 16), Big32(d + 20)};
  if (n >= 10 && (std::memcmp(d, "GIF87a", 6) == 0 || std::memcmp(d, "GIF89a", 6) == 0))
    return PictureHeader{"GIF", Little16(d + 6), Little16(d + 8)};
  if (n >= 26 && d[0] == 'B' && d[1] == 'M') {
    // Height is negative for top-down rows; the old 12-byte header holds 16-bit sizes.
    if (Little32(d + 14) == 12) return PictureHeader{"BMP", Little16(d + 18), Little16(d + 20)};
    const int32_t h = static_cast<int32_t>(Little32(d + 22));
    // Widened before the sign changes, since the lowest 32-bit value has no positive counterpart;
    // -100 gives 100.
    return PictureHeader{"BMP", static_cast<int32_t>(Little32(d + 18)), h < 0 ? -static_cast<int64_t>(h) : h};
  }
  if (n >= 4 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF) return Jpeg(d, n);
  return std::nullopt;
}
