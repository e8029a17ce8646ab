#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// Local date-time, written and read back in one text form: "MM/dd/yyyy HH:mm:ss".
class DateTime {
 public:
  DateTime() = default;
  explicit DateTime(int64_t secondsSinceEpoch) : seconds_(secondsSinceEpoch) {}
  static DateTime Now();
  // Tests replace the clock; an empty function restores the system clock.
  static void SetClock(std::function<int64_t()> secondsNow);
  int64_t Seconds() const { return seconds_; }
  std::string ToText() const;
  static std::optional<DateTime> Parse(const std::string& text);
  DateTime AddSeconds(int64_t s) const { return DateTime(seconds_ + s); }
  int64_t SecondsSince(const DateTime& earlier) const { return seconds_ - earlier.seconds_; }

 private:
  int64_t seconds_ = 0;
};
