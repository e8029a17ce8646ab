/*
 * Sends each line to stderr, to an optional file and to an in-memory list that can be searched.
 * Info and Error both go through Write, which holds one mutex from start to end, so that lines
 * from different threads do not mix and the size count matches what was written. SetFile chooses
 * the file and its limit; later writes rotate it once it is full.
 */
#include "engine/Log.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <system_error>

namespace {
struct LogState {
  std::mutex mutex;  // lines come from the web worker too
  std::ofstream file;
  std::string path;
  uint64_t limit = Log::kDefaultFileLimit;
  uint64_t size = 0;
  bool quiet = false;
  std::vector<std::string> captured;
};
LogState& State() {
  static LogState state;
  return state;
}

std::string Stamp() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  const int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  const size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  std::string stamp(text, n);
  stamp += '.';
  // Pads the milliseconds to three digits by hand: 7 gives "007" and 120 gives "120".
  stamp += static_cast<char>('0' + ms / 100);
  stamp += static_cast<char>('0' + ms / 10 % 10);
  stamp += static_cast<char>('0' + ms % 10);
  return stamp;
}

void OpenFile(LogState& s) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(s.path, ec);
  // A file that does not exist yet sets ec and counts as 0 bytes. An existing one is appended to,
  // so its old bytes count towards the limit.
  s.size = ec ? 0 : size;
  s.file.open(s.path, std::ios::app);
}

// The current file becomes the one old copy kept, and a fresh file starts.
void Rotate(LogState& s) {
  s.file.close();
  std::error_code ec;
  std::filesystem::rename(s.path, s.path + ".1", ec);
  // If the rename fails, the full file is removed instead, so that OpenFile does not go on
  // appending to it.
  if (ec) std::filesystem::remove(s.path, ec);
  OpenFile(s);
}

void Write(const char* level, std::string_view line) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::string text = std::string(level) + " " + std::string(line);
  const std::string stamped = Stamp() + " " + text + "\n";
  if (!s.quiet) std::cerr << stamped;
  if (s.file.is_open()) {
    // An empty file takes a line of any length, since rotating it would gain nothing. With a limit
    // of 100 and 90 bytes written, a 20-byte line would make 110, so it rotates first and the
    // fresh file ends at 20.
    if (s.size > 0 && s.size + stamped.size() > s.limit) Rotate(s);
    s.file << stamped << std::flush;
    s.size += stamped.size();
  }
  // Bounded so that a long headless run cannot grow without end.
  if (s.captured.size() >= 10000) s.captured.erase(s.captured.begin(), s.captured.begin() + 5000);
  s.captured.push_back(std::move(text));
}
}  // namespace

void Log::Info(std::string_view line) { Write("INFO", line); }
void Log::Error(std::string_view line) { Write("ERROR", line); }

void Log::SetFile(const std::string& path, uint64_t limitBytes) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file.is_open()) s.file.close();
  s.path = path;
  s.limit = limitBytes;
  if (!path.empty()) OpenFile(s);
}

void Log::SetQuiet(bool quiet) { State().quiet = quiet; }
const std::vector<std::string>& Log::Captured() { return State().captured; }
void Log::ClearCaptured() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.captured.clear();
}

bool Log::Contains(std::string_view text) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  for (const auto& line : s.captured)
    if (line.find(text) != std::string::npos) return true;
  return false;
}
