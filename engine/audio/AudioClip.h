#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Level figures of a clip, for listening checks without ears.
struct ClipStats {
  float peak = 0;    // largest absolute sample
  float rms = 0;
  float dc = 0;      // mean sample
  int clipped = 0;   // samples at or beyond full scale
};

// A mono sound held in memory at the mixer's rate, as 16-bit samples (half the memory of floats, and
// all a speaker can tell). Clips do not change once made; the sound bank keeps them for the life of the
// program, so sources and voices hold them by pointer.
class AudioClip {
 public:
  static constexpr int kRate = 44100;
  static constexpr float kScale = 1.0f / 32767.0f;  // from a stored sample to full scale 1

  // Samples beyond full scale are clamped.
  AudioClip(std::string name, const std::vector<float>& samples, bool music = false);

  const std::string& name() const { return name_; }
  const std::vector<int16_t>& samples() const { return samples_; }
  float Sample(size_t i) const { return samples_[i] * kScale; }
  size_t frames() const { return samples_.size(); }
  float seconds() const { return static_cast<float>(samples_.size()) / kRate; }
  // Music is written to loop seamlessly (jingles are not music in this sense).
  bool music() const { return music_; }
  ClipStats Stats() const;

 private:
  std::string name_;
  std::vector<int16_t> samples_;
  bool music_;
};
