/*
 * Converts between epoch seconds and local date text, with a clock that can be replaced. Parse
 * reads back what ToText writes, both in the local time zone.
 */
#include "engine/DateTime.h"

#include <cstdio>
#include <ctime>

namespace {
std::function<int64_t()>& Clock() {
  // Built on first use, so it is ready even for calls made during static initialisation.
  static std::function<int64_t()> clock;
  return clock;
}
}  // namespace

DateTime DateTime::Now() {
  if (Clock()) return DateTime(Clock()());
  return DateTime(static_cast<int64_t>(std::time(nullptr)));
}

void DateTime::SetClock(std::function<int64_t()> secondsNow) { Clock() = std::move(secondsNow); }

std::string DateTime::ToText() const {
  std::time_t t = static_cast<std::time_t>(seconds_);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900,
                tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

std::optional<DateTime> DateTime::Parse(const std::string& text) {
  int mon, day, year, hour, min, sec;
  char tail;
  // The final %c catches trailing text: six matches mean nothing follows the seconds, while an
  // extra character makes seven and is refused.
  if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d%c", &mon, &day, &year, &hour, &min, &sec, &tail) != 6)
    return std::nullopt;
  if (mon < 1 || mon > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || min < 0 || min > 59 || sec < 0 ||
      sec > 60 || year < 1900)
    return std::nullopt;
  std::tm tm{};
  tm.tm_mon = mon - 1;
  tm.tm_mday = day;
  tm.tm_year = year - 1900;
  tm.tm_hour = hour;
  tm.tm_min = min;
  tm.tm_sec = sec;
  // A negative value makes mktime work out for itself whether daylight saving applies.
  tm.tm_isdst = -1;
  std::time_t t = std::mktime(&tm);
  if (t == static_cast<std::time_t>(-1)) return std::nullopt;
  return DateTime(static_cast<int64_t>(t));
}
