#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>

// A picture's format and size read from its first bytes, before anything is decoded, so that a
// download claiming to be huge is refused without allocating its pixels. Only the formats the game
// takes from outside: PNG, JPEG, GIF and BMP.
struct PictureHeader {
  const char* type = "";  // SDL_image's name for the format
  int64_t width = 0, height = 0;

  static std::optional<PictureHeader> Read(const uint8_t* data, size_t size);
};
