#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Writes samples as a 16-bit PCM WAV file, for listening to what the synthesiser made.
class WavFile {
 public:
  // Mono at the given rate. False when the file cannot be written.
  static bool Write(const std::string& path, const std::vector<int16_t>& samples, int sampleRate);
};
