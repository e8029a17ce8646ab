#pragma once
#include <cstdint>
#include <string_view>
#include <utility>

// Operations callable by name (delayed calls, animation events) are looked up by a hash of the
// name, computed at compile time, so the tables hold no name texts.
constexpr uint64_t OpHash(std::string_view name) {
  uint64_t h = 1469598103934665603ull;
  for (char c : name) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

#define BL_OP(Class, Name) \
  std::pair<uint64_t, void (Class::*)()> { OpHash(#Name), &Class::Name }

// Declares the operation table of a component class: BL_OPERATIONS(Walker, BL_OP(Walker, DieObj), ...).
#define BL_OPERATIONS_OF(Class, Base, ...)                                            \
 public:                                                                              \
  bool CallOperation(uint64_t op_) override {                                         \
    static constexpr std::pair<uint64_t, void (Class::*)()> table_[] = {__VA_ARGS__}; \
    for (const auto& entry_ : table_)                                                 \
      if (entry_.first == op_) {                                                      \
        (this->*entry_.second)();                                                     \
        return true;                                                                  \
      }                                                                               \
    return Base::CallOperation(op_);                                                  \
  }

#define BL_OPERATIONS(Class, ...) BL_OPERATIONS_OF(Class, Component, __VA_ARGS__)
