#pragma once
// std::from_chars and to_chars for float and double where the standard library still lacks them (the browser
// toolchain's). Forced into every file of that build only; elsewhere this header is empty.
#include <charconv>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace std {
namespace brickleap_detail {
template <class T, class Parse>
from_chars_result ParseFloat(const char* first, const char* last, T& value, Parse parse) {
  // The standard form: no leading space or '+', and "0x..." reads as the number 0.
  const char* p = first;
  if (p != last && *p == '-') ++p;
  if (p == last || *p == '+' || *p == ' ' || *p == '\t' || *p == '\n') return {first, errc::invalid_argument};
  string text(first, last);
  if (last - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) text.resize(static_cast<size_t>(p - first) + 1);
  errno = 0;
  char* end = nullptr;
  T parsed = parse(text.c_str(), &end);
  if (end == text.c_str()) return {first, errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE) return {stop, errc::result_out_of_range};
  value = parsed;
  return {stop, errc()};
}

// The shortest text that reads back as the same value, as the standard's to_chars gives.
template <class T>
to_chars_result WriteFloat(char* first, char* last, T value, int maxDigits) {
  char text[64];
  int n = 0;
  for (int digits = 1; digits <= maxDigits; ++digits) {
    n = snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    if (static_cast<T>(strtod(text, nullptr)) == value || value != value) break;
  }
  if (n < 0 || n > last - first) return {last, errc::value_too_large};
  memcpy(first, text, static_cast<size_t>(n));
  return {first + n, errc()};
}
}  // namespace brickleap_detail

inline from_chars_result from_chars(const char* first, const char* last, float& value) {
  return brickleap_detail::ParseFloat(first, last, value, [](const char* s, char** e) { return strtof(s, e); });
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  return brickleap_detail::ParseFloat(first, last, value, [](const char* s, char** e) { return strtod(s, e); });
}
inline to_chars_result to_chars(char* first, char* last, float value) {
  return brickleap_detail::WriteFloat(first, last, value, 9);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
  return brickleap_detail::WriteFloat(first, last, value, 17);
}
}  // namespace std
#endif
