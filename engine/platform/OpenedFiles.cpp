#include "engine/platform/OpenedFiles.h"

#include <deque>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {
std::deque<std::string>& Waiting() {
  static std::deque<std::string> files;
  return files;
}
}  // namespace

void OpenedFiles::Offer(std::string path) {
  // A player dropping a heap of files wants one watched, not a queue to wade through.
  if (Waiting().size() < 4) Waiting().push_back(std::move(path));
}

std::optional<std::string> OpenedFiles::Take() {
  if (Waiting().empty()) return std::nullopt;
  std::string path = std::move(Waiting().front());
  Waiting().pop_front();
  return path;
}

#ifdef __EMSCRIPTEN__
// The page calls this once it has written the player's file.
extern "C" EMSCRIPTEN_KEEPALIVE void brickleap_open_file(const char* path) {
  if (path) OpenedFiles::Offer(path);
}
#endif
