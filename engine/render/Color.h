/*
 * Four 8-bit channels that default to opaque white, compared channel by channel.
 */
#pragma once
#include <cstdint>

struct Color {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Color&) const = default;
};
