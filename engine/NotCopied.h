#pragma once
#include <utility>

// A field that belongs to its instance alone (a place in a list, a creation number): copying the
// component that holds it, as a clone does, leaves it as it was.
template <class T>
class NotCopied {
 public:
  NotCopied() = default;
  NotCopied(T value) : value_(std::move(value)) {}
  NotCopied(const NotCopied&) = default;
  NotCopied& operator=(const NotCopied&) { return *this; }
  NotCopied& operator=(T value) {
    value_ = std::move(value);
    return *this;
  }
  operator const T&() const { return value_; }

 private:
  T value_{};
};
