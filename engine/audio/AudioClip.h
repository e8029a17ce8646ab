#pragma once
#include <cstddef>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

// Level figures of a clip, for listening checks without ears.
struct ClipStats {
  float peak = 0;  // largest absolute sample
  float rms = 0;
  float dc = 0;     // mean sample
  int clipped = 0;  // samples at or beyond full scale
};

// A mono sound held in memory at the mixer's rate, as 16-bit samples (half the memory of floats, and
// all a speaker can tell). Clips do not change once made; the sound bank keeps them for the life of the
// program, so sources and voices hold them by pointer.
//
// A clip may be made from its length and a maker of its samples instead: its length is known at once,
// and the samples are made the first time anything asks for them. A run no one hears (headless, no
// sound device) so never synthesises a sound, while everything timed by a clip's length stays the same.
// Such a clip may also let its samples go again (a minute of music is 5 MB), to be made anew, the same,
// when next asked for.
class AudioClip {
 public:
  static constexpr int kRate = 44100;
  static constexpr float kScale = 1.0f / 32767.0f;  // from a stored sample to full scale 1
  using Maker = std::function<std::vector<float>()>;

  // Samples beyond full scale are clamped.
  AudioClip(std::string name, const std::vector<float>& samples, bool music = false);
  // The maker's samples are cut or padded with silence to the given length.
  AudioClip(std::string name, size_t frames, Maker maker, bool music = false);

  const std::string& name() const { return name_; }
  // Makes the samples when they are not made yet; safe from any thread.
  const std::vector<int16_t>& samples() const;
  bool made() const { return !maker_ || done_; }
  // The samples are there to read without waiting (made() without the chance of a stale answer).
  bool ready() const { return !maker_ || done_.load(std::memory_order_acquire); }
  // Frees the samples of a made clip with a maker; false when it has none, is not made or is being made.
  // The caller makes sure that nothing reads them meanwhile.
  bool Release() const;
  float Sample(size_t i) const { return samples()[i] * kScale; }
  size_t frames() const { return frames_; }
  float seconds() const { return static_cast<float>(frames_) / kRate; }
  // Music is written to loop seamlessly (jingles are not music in this sense).
  bool music() const { return music_; }
  ClipStats Stats() const;

 private:
  void Store(const std::vector<float>& samples) const;

  std::string name_;
  size_t frames_;
  Maker maker_;
  mutable std::mutex making_;
  mutable std::atomic<bool> done_{false};
  mutable std::vector<int16_t> samples_;
  bool music_;
};
