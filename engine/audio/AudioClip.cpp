/*
 * Keeps a sound as 16-bit samples, converted either at once from given floats or on first demand
 * from a maker's. For the second kind, done_ says whether samples_ may be read and making_ lets
 * one thread at a time make or free them. Release returns such a clip to its unmade state, from
 * which samples() makes it again.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

AudioClip::AudioClip(std::string name, const std::vector<float>& samples, bool music)
    : name_(std::move(name)), frames_(samples.size()), music_(music) {
  Store(samples);
}

AudioClip::AudioClip(std::string name, size_t frames, Maker maker, bool music)
    : name_(std::move(name)), frames_(frames), maker_(std::move(maker)), music_(music) {}

// Const because samples() fills the mutable buffer through it. The result is frames_ long whatever
// the input's length.
void AudioClip::Store(const std::vector<float>& samples) const {
  samples_.assign(frames_, 0);
  const size_t n = std::min(frames_, samples.size());
  // 0.5 becomes 16383.5 and rounds to 16384; -1 becomes -32767, so -32768 is not produced and the
  // scale stays symmetric.
  for (size_t i = 0; i < n; ++i)
    samples_[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
}

const std::vector<int16_t>& AudioClip::samples() const {
  if (maker_ && !done_.load(std::memory_order_acquire)) {
    std::lock_guard<std::mutex> lock(making_);
    // Asked again under the lock: another thread may have made the samples while this one waited.
    // The maker runs with the lock held, so it must not ask for this clip's own samples.
    if (!done_.load(std::memory_order_relaxed)) {
      std::vector<float> made = maker_();
      // The length was promised before the samples were made; a maker that breaks it is a fault here.
      if (made.size() != frames_)
        Log::Error("sound: " + name_ + " was made " + std::to_string(made.size()) + " frames long, not " +
                   std::to_string(frames_));
      Store(made);
      // Set after Store, so a thread that sees true through the acquire load also sees the
      // finished samples.
      done_.store(true, std::memory_order_release);
    }
  }
  return samples_;
}

bool AudioClip::Release() const {
  if (!maker_) return false;
  // Tries the lock rather than waiting, so a clip in the making does not hold up the caller.
  std::unique_lock<std::mutex> lock(making_, std::try_to_lock);
  if (!lock.owns_lock() || !done_.load(std::memory_order_relaxed)) return false;
  done_.store(false, std::memory_order_release);
  // Swapping with an empty vector gives the memory back, which clear() would not. References
  // returned earlier by samples() now lead to an empty vector.
  std::vector<int16_t>().swap(samples_);
  return true;
}

// Makes the samples if need be. An empty clip returns zeros, which also avoids a division by 0.
// The two samples 32767 and -32767 give a peak and rms of about 1, dc 0 and clipped 2.
ClipStats AudioClip::Stats() const {
  ClipStats s;
  const std::vector<int16_t>& all = samples();
  if (all.empty()) return s;
  double sum = 0, squares = 0;
  for (int16_t raw : all) {
    float v = raw * kScale;
    float a = std::fabs(v);
    if (a > s.peak) s.peak = a;
    if (raw >= 32767 || raw <= -32767) ++s.clipped;
    sum += v;
    squares += static_cast<double>(v) * v;
  }
  double n = static_cast<double>(all.size());
  s.dc = static_cast<float>(sum / n);
  s.rms = static_cast<float>(std::sqrt(squares / n));
  return s;
}
