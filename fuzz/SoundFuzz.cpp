/*
 * Parses the input as a sound script, with a fresh script object each run.
 */
#include <cstdint>
#include <string>

#include "engine/audio/SoundScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SoundScript script;
  script.Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.sfx");
  return 0;
}
