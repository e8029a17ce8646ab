#include "engine/platform/SaveFiles.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

void SaveFiles::Changed() {
#ifdef __EMSCRIPTEN__
  // JavaScript: kept as written.
  // clang-format off
  EM_ASM({ if (Module.saveFilesChanged) Module.saveFilesChanged(); });
  // clang-format on
#endif
}
