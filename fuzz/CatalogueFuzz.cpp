#include <cstdint>
#include <string>

#include "engine/text/MoCatalogue.h"

// A compiled catalogue as the browser reads it, then a text and a plural looked up in it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MoCatalogue catalogue;
  std::string why;
  if (!catalogue.Read(std::string_view(reinterpret_cast<const char*>(data), size), why)) return 0;
  catalogue.Find("PLAY");
  for (unsigned long n : {0ul, 1ul, 2ul, 11ul}) catalogue.FindPlural("{earned} OF {total} EARNED", n);
  return 0;
}
