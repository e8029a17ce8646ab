#pragma once
#include <cstdint>

// Seeded generator with the ranges the game uses. Its own mapping keeps runs equal on every library.
class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  uint64_t Next();
  // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  float Value();  // [0, 1]

 private:
  uint64_t state_[2] = {0, 0};
};
