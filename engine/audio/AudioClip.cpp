/*
 * Stores a sound as 16-bit samples and measures its level.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

AudioClip::AudioClip(std::string name, const std::vector<float>& samples, bool music)
    : name_(std::move(name)), music_(music) {
  samples_.reserve(samples.size());
  // Scaling by 32767 on both sides keeps the range symmetric, so -32768 does not occur; 0.5
  // becomes 16383.5 and rounds to 16384.
  for (float v : samples) samples_.push_back(static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)));
}

ClipStats AudioClip::Stats() const {
  ClipStats s;
  // An empty clip reports zeros and avoids dividing by n = 0 below.
  if (samples_.empty()) return s;
  double sum = 0, squares = 0;
  for (int16_t raw : samples_) {
    float v = raw * kScale;
    float a = std::fabs(v);
    if (a > s.peak) s.peak = a;
    if (raw >= 32767 || raw <= -32767) ++s.clipped;
    sum += v;
    squares += static_cast<double>(v) * v;
  }
  double n = static_cast<double>(samples_.size());
  s.dc = static_cast<float>(sum / n);
  s.rms = static_cast<float>(std::sqrt(squares / n));
  return s;
}
