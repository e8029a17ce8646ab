/*
 * Turns one seed into a repeatable stream of numbers. Seed fills both state words, and the ranges
 * and Value draw through Next, so equal seeds and equal calls in the same order give equal
 * results.
 */
#include "engine/Random.h"

namespace {
uint64_t SplitMix(uint64_t& x) {
  // Advances the caller's x as well, so the two calls in Seed fill the state with different words.
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void Random::Seed(uint64_t seed) {
  state_[0] = SplitMix(seed);
  state_[1] = SplitMix(seed);
}

uint64_t Random::Next() {  // xorshift128+
  uint64_t s1 = state_[0];
  const uint64_t s0 = state_[1];
  state_[0] = s0;
  s1 ^= s1 << 23;
  state_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
  return state_[1] + s0;
}

int Random::Range(int minInclusive, int maxExclusive) {
  // An empty range draws nothing, so the stream does not move on.
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened to 64 bits first, as the distance between two ints can exceed the int range.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(Next() % span));
}

// Keeps the top 24 bits and divides by the largest 24-bit value, so both 0 and 1 can come out.
float Random::Value() { return static_cast<float>((Next() >> 40) / static_cast<double>((1ull << 24) - 1)); }

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}
