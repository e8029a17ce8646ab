#pragma once
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

// Named analytics events, in the order they happened: kept in memory and, once a file is open,
// appended to it as one JSON line each: {"time":"2024-05-01T12:30:00","text":"MainMenu"}.
class AnalyticsSink {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  struct Event {
    int64_t time;  // seconds since the epoch, from DateTime::Now()
    std::string text;
  };

  // Appends to `path` from now on; false with a log line when it cannot (events stay in memory).
  bool Open(const std::string& path);
  void Record(std::string_view text);
  const std::vector<Event>& events() const { return events_; }
  const std::string& path() const { return path_; }

  // The line written for one event.
  static std::string Line(const Event& event);

 private:
  std::ofstream file_;
  std::string path_;
  std::vector<Event> events_;
};
