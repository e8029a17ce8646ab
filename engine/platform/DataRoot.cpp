#include "engine/platform/DataRoot.h"

namespace {
std::string& Root() {
  static std::string root = BRICKLEAP_SOURCE_DIR "/data";
  return root;
}
}  // namespace

std::string DataRoot() { return Root(); }

std::string DataPath(std::string_view relative) { return Root() + "/" + std::string(relative); }

void SetDataRoot(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  Root() = std::move(dir);
}
