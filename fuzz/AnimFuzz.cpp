/*
 * Feeds arbitrary bytes to the animation parser; the ok result is ignored, since rejecting bad
 * input is normal.
 */
#include <cstdint>
#include <string>

#include "engine/anim/AnimationLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  bool ok = true;
  AnimationLibrary::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json", "fuzz", ok);
  return 0;
}
