/*
 * Gives the hardware's thread count less the caller's own.
 */
#include "engine/platform/HelperThreads.h"

#include <algorithm>
#include <thread>

unsigned HelperThreads() {
#ifdef __EMSCRIPTEN__
  return 0;
#else
  // An unknown count comes back as 0, and 0 - 1 would wrap round.
  return std::max(1u, std::thread::hardware_concurrency()) - 1;
#endif
}
