#pragma once
#include <cstdint>
#include <string>

class VoiceMixer;

// SDL's audio output, pulling samples from a voice mixer on SDL's audio thread. Stereo floats at the
// clips' rate; SDL converts when the hardware wants another format.
class AudioDevice {
 public:
  explicit AudioDevice(VoiceMixer& mixer) : mixer_(mixer) {}
  ~AudioDevice() { Close(); }
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // False, with the reason in error(), when no device can be opened.
  bool Open();
  void Close();
  bool isOpen() const { return id_ != 0; }
  const std::string& error() const { return error_; }
  std::string driver() const;

  // Held around every change to the mixer, so the callback never sees half of one.
  void Lock();
  void Unlock();

 private:
  static void Callback(void* self, uint8_t* stream, int bytes);

  VoiceMixer& mixer_;
  uint32_t id_ = 0;
  bool subsystem_ = false;
  std::string error_;
};
