#include "engine/platform/SaveFiles.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

void SaveFiles::Changed() {
#ifdef __EMSCRIPTEN__
  EM_ASM({
    if (Module.saveFilesChanged) Module.saveFilesChanged();
  });
#endif
}
