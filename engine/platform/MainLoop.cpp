#include "engine/platform/MainLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {
struct Loop {
  std::function<bool()> frame;
  std::function<int()> finish;
};

Loop& State() {
  static Loop loop;
  return loop;
}

#ifdef __EMSCRIPTEN__
void BrowserFrame() {
  Loop& loop = State();
  if (loop.frame()) return;
  emscripten_cancel_main_loop();
  int code = loop.finish();
  // The page's tests and its error screen read the end of the run from here.
  // JavaScript: kept as written.
  // clang-format off
  EM_ASM({ if (Module.onGameExit) Module.onGameExit($0); }, code);
  // clang-format on
}
#endif
}  // namespace

int MainLoop::Run(std::function<bool()> frame, std::function<int()> finish) {
  Loop& loop = State();
  loop.frame = std::move(frame);
  loop.finish = std::move(finish);
#ifdef __EMSCRIPTEN__
  // 0 frames a second: the browser's own animation frames, in step with the display. The last
  // argument unwinds main without destroying its locals, which the frame function goes on using.
  emscripten_set_main_loop(BrowserFrame, 0, 1);
  return 0;
#else
  while (loop.frame()) {
  }
  return loop.finish();
#endif
}

bool MainLoop::HostPaced() {
#ifdef __EMSCRIPTEN__
  return true;
#else
  return false;
#endif
}
