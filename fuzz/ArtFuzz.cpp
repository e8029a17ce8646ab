/*
 * Hands the raw input bytes to the sprite library's text loader, ignoring any result.
 */
#include <cstdint>
#include <string>

#include "engine/render/SpriteLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SpriteLibrary::LoadText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.art");
  return 0;
}
