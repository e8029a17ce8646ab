/*
 * Keeps analytics events in memory and mirrors them to a file as JSON lines once Open succeeds.
 * Record stores the event first and writes it second, so a file problem costs only the file copy.
 */
#include "engine/ads/AnalyticsSink.h"

#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/DateTime.h"
#include "engine/Log.h"

bool AnalyticsSink::Open(const std::string& path) {
  // Opening again ends the previous file, and path_ stays empty unless the new one opens.
  if (file_.is_open()) file_.close();
  path_.clear();
  file_.open(path, std::ios::app | std::ios::binary);
  if (!file_) {
    Log::Error("analytics: cannot append to " + path + "; events are kept in memory only");
    return false;
  }
  path_ = path;
  return true;
}

std::string AnalyticsSink::Line(const Event& event) {
  std::time_t t = static_cast<std::time_t>(event.time);
  std::tm tm{};
  // The time is written as local time, with no zone offset in the text.
  localtime_r(&t, &tm);
  char when[80];
  std::snprintf(when, sizeof when, "%04d-%02d-%02dT%02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec);
  nlohmann::ordered_json line{{"time", when}, {"text", event.text}};
  // Replacement characters instead of an exception for text that is not UTF-8.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void AnalyticsSink::Record(std::string_view text) {
  events_.push_back({DateTime::Now().Seconds(), std::string(text)});
  if (!file_.is_open()) return;
  // Flushed per event, so lines already recorded do not sit in the stream's buffer if the program
  // stops abruptly.
  file_ << Line(events_.back()) << '\n' << std::flush;
  if (!file_) {
    Log::Error("analytics: writing to " + path_ + " failed; events are kept in memory only");
    // Closing makes later calls return early, so the error is logged once and not for each event.
    file_.close();
  }
}
