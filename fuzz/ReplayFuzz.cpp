/*
 * Parses the input as a replay and, when that succeeds, traps unless its text form parses back to
 * equal fields.
 */
#include <cstdint>
#include <string>

#include "scenes/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  if (auto replay = Replay::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz", error)) {
    // What was read is written back and read again the same.
    auto again = Replay::Parse(replay->ToText(), "again", error);
    // The null test comes first, so the fields are compared just when the second parse succeeded.
    if (!again || again->frames != replay->frames || !(again->progress == replay->progress) ||
        again->version != replay->version || again->levelHash != replay->levelHash ||
        again->controls != replay->controls || again->oldForm != replay->oldForm)
      __builtin_trap();
  }
  return 0;
}
