#pragma once
#include <climits>

// Adds without wrapping: a counter pushed past the int range stays at its end instead of turning
// negative (and being saved that way).
inline int SaturatingAdd(int a, int b) {
  int sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? INT_MAX : INT_MIN;
  return sum;
}

// The same for counts that never go below zero (coins, hearts, score, tallies).
inline int CounterAdd(int count, int delta) {
  const int sum = SaturatingAdd(count, delta);
  return sum < 0 ? 0 : sum;
}
