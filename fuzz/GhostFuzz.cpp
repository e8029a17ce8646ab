#include <cstdint>
#include <string>

#include "core/GhostTrack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  if (auto track = GhostTrack::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz", error)) {
    // What was read is written back and read again the same.
    auto again = GhostTrack::Parse(track->ToText(), "again", error);
    if (!again || again->frames != track->frames) __builtin_trap();
  }
  return 0;
}
