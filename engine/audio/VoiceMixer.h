#pragma once
#include <array>
#include <cstdint>

class AudioClip;

// The voices that sound at once and the sum of them. It knows no threads: the owner locks around every
// call when a device callback renders it.
class VoiceMixer {
 public:
  static constexpr int kVoices = 32;
  // A stopped voice fades over this many frames (about 3 ms), so a cut does not click.
  static constexpr int kFadeFrames = 128;
  // A volume change glides over this many frames.
  static constexpr int kRampFrames = 256;

  // Starts the clip from its first sample in the slot, replacing whatever was there.
  void Start(int slot, const AudioClip* clip, float volume, bool loop);
  void Stop(int slot);  // fades out
  void Kill(int slot);  // silent at once (a voice taken for a new sound)
  void SetVolume(int slot, float volume);
  // Taken: sounding or fading out. Sounding: playing and not stopped.
  bool Taken(int slot) const { return voices_[slot].active; }
  bool Sounding(int slot) const { return voices_[slot].active && voices_[slot].fade < 0; }
  uint32_t Position(int slot) const { return voices_[slot].pos; }
  int FirstFree() const;

  // On a device's thread a clip is never made: a voice whose clip is still being made elsewhere waits,
  // silent and where it is, until it is ready. Otherwise (no device) rendering makes it.
  void setMakesClips(bool makes) { makesClips_ = makes; }

  void setMasterVolume(float volume) { master_ = volume; }
  float masterVolume() const { return master_; }

  // Writes interleaved stereo frames (left, right) and moves every voice on.
  void Render(float* stereo, int frames);
  // Moves every voice on as if rendered, without making samples.
  void Advance(int frames);

 private:
  struct Voice {
    const AudioClip* clip = nullptr;
    uint32_t pos = 0;
    float volume = 0;
    float rampStep = 0;
    int rampLeft = 0;
    float target = 0;
    int fade = -1;  // frames left of a fade-out; -1 while playing
    bool loop = false;
    bool active = false;
  };
  std::array<Voice, kVoices> voices_{};
  float master_ = 1;
  bool makesClips_ = true;
};
