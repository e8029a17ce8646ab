#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Informational and error lines for maintainers: stderr, an optional file, and a capture for tests.
// Lines on stderr and in the file start with the local time and the level:
// "2025-03-01 14:05:09.120 ERROR text".
class Log {
 public:
  static constexpr uint64_t kDefaultFileLimit = 1 << 20;

  static void Info(std::string_view line);
  static void Error(std::string_view line);
  // Appends every later line to this file as well (empty path: none). When the file would pass
  // limitBytes it moves to path + ".1" (replacing the one before) and a fresh file starts, so the log
  // never takes more than about twice the limit.
  static void SetFile(const std::string& path, uint64_t limitBytes = kDefaultFileLimit);
  static void SetQuiet(bool quiet);  // keeps lines off stderr (tests)
  // Lines kept since the last ClearCaptured(), with "INFO " or "ERROR " in front (no time).
  static const std::vector<std::string>& Captured();
  static void ClearCaptured();
  static bool Contains(std::string_view text);
};
