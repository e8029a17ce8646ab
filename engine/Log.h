#pragma once
#include <string>
#include <string_view>
#include <vector>

// Informational and error lines for maintainers: stderr, an optional file, and a capture for tests.
class Log {
 public:
  static void Info(std::string_view line);
  static void Error(std::string_view line);
  // Appends every later line to this file as well (empty path: none).
  static void SetFile(const std::string& path);
  static void SetQuiet(bool quiet);  // keeps lines off stderr (tests)
  // Lines kept since the last ClearCaptured(), with "INFO " or "ERROR " in front.
  static const std::vector<std::string>& Captured();
  static void ClearCaptured();
  static bool Contains(std::string_view text);
};
