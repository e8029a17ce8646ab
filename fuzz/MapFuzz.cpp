#include <cstdint>
#include <string>

#include "scenes/LevelMap.h"

// A map from outside; external tilesets are looked for in a folder that holds none.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  LevelMap::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.tmj", "/nonexistent", error);
  return 0;
}
