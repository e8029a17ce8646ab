/*
 * Joins level and text into one line and sends it to stderr unless quiet, to the file if one is
 * open, and to the in-memory capture in every case. All calls share one state object, built on
 * first use.
 */
#include "engine/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace {
struct LogState {
  std::ofstream file;
  bool quiet = false;
  std::vector<std::string> captured;
};
LogState& State() {
  static LogState state;
  return state;
}
void Write(const char* level, std::string_view line) {
  LogState& s = State();
  std::string text = std::string(level) + " " + std::string(line);
  if (!s.quiet) std::cerr << text << '\n';
  if (s.file.is_open()) s.file << text << '\n' << std::flush;
  // Bounded so that a long headless run cannot grow without end.
  if (s.captured.size() >= 10000) s.captured.erase(s.captured.begin(), s.captured.begin() + 5000);
  // Once the cap has been reached, the capture holds between 5001 and 10000 lines.
  s.captured.push_back(std::move(text));
}
}  // namespace

void Log::Info(std::string_view line) { Write("INFO", line); }
void Log::Error(std::string_view line) { Write("ERROR", line); }

void Log::SetFile(const std::string& path) {
  LogState& s = State();
  // Opening a stream that is still open fails, so the old file is closed first.
  if (s.file.is_open()) s.file.close();
  if (!path.empty()) s.file.open(path, std::ios::app);
}

void Log::SetQuiet(bool quiet) { State().quiet = quiet; }
const std::vector<std::string>& Log::Captured() { return State().captured; }
void Log::ClearCaptured() { State().captured.clear(); }

bool Log::Contains(std::string_view text) {
  for (const auto& line : State().captured)
    if (line.find(text) != std::string::npos) return true;
  return false;
}
