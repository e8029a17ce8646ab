#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/Limits.h"

// The checks every file or download from outside passes before the game works on it: bounded reads
// of regular files only, paths that stay inside the folder they are meant for, and JSON whose depth is
// known before it is parsed. Each failure comes back as one short reason for the caller's log line.
class OutsideInput {
 public:
  // Reads the whole file, refusing anything that is not a regular file (a device, a pipe, a folder)
  // or is larger than maxBytes, before reading it.
  static bool ReadFile(const std::string& path, size_t maxBytes, std::string& text, std::string& why);

  // True when `path`, with every link and ".." resolved, lies inside `root` and names a regular file.
  // Data files name other data files through this, so a level cannot reach /dev or the home folder.
  static bool Inside(const std::string& root, const std::string& path, std::string& why);
  // True when `path` (a file or a folder), with every link and ".." resolved, lies inside `root`.
  static bool Contains(const std::string& root, const std::string& path);

  // The deepest nesting of arrays and objects in the text (strings skipped), stopping early once it
  // passes `stopAt`. Cheap and iterative, so it runs before the recursive parse.
  static int JsonDepth(std::string_view text, int stopAt = Limits::kJsonDepth + 1);

  // Parses with the depth limit and without exceptions: discarded (with `why`) when the text is not
  // JSON, is nested deeper than maxDepth or is longer than maxBytes.
  static nlohmann::json ParseJson(std::string_view text, size_t maxBytes, std::string& why,
                                  int maxDepth = Limits::kJsonDepth);
};
