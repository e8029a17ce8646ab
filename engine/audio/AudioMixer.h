#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/WorldSystem.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/VoiceMixer.h"

class AudioClip;
class AudioDevice;

// Where a world's sound goes: into a recorder (tests, headless runs: nothing is heard, clips still take
// their length) or to SDL's audio device (falls back to silence, with one log line, when none opens).
enum class AudioOutput { Recorder, Device };

// The one mixer of a world: world.Service<AudioMixer>(). Game code talks to AudioSource components and
// never needs to know which output runs. Voices change on the main thread under the device's lock; the
// device's thread only renders. What the main thread reads (IsPlaying) is a copy refreshed each frame,
// so it cannot change in the middle of a frame.
class AudioMixer : public WorldSystem {
 public:
  using VoiceId = uint32_t;  // 0: none

  // The output of mixers made from now on. Recorder until the program asks for the device.
  static void SetDefaultOutput(AudioOutput output);
  static AudioOutput DefaultOutput();

  explicit AudioMixer(World& world);
  AudioMixer(World& world, AudioOutput output);
  ~AudioMixer() override;

  // Starts a clip from its first sample; who names the player in the record. Owner groups the voices of
  // one source. A null clip plays nothing and returns 0.
  VoiceId Play(const AudioClip* clip, float volume, bool loop, std::string_view who, uint64_t owner = 0);
  // A sound that overlaps everything, itself included; nothing cuts it but StopOwner.
  VoiceId PlayOneShot(const AudioClip* clip, float volume, std::string_view who = "shared", uint64_t owner = 0);
  void Stop(VoiceId voice);
  void StopOwner(uint64_t owner);
  void SetVolume(VoiceId voice, float volume);
  bool IsPlaying(VoiceId voice) const;
  uint64_t NewOwner() { return ++owners_; }

  void setMasterVolume(float volume);
  float masterVolume() const { return core_.masterVolume(); }
  // Device only while a device is open.
  AudioOutput output() const;
  // Null when sound goes to a device.
  AudioRecorder* recorder() { return recorder_.get(); }
  int VoicesTaken() const;

  // Pulls samples as a device would (recorder output only; a device output writes silence). Whoever pulls
  // drives time: after the first call the frame clock no longer moves the voices.
  void Render(float* stereo, int frames);

  void BeforeFrame(float realDelta) override;

 private:
  struct Slot {
    uint32_t generation = 0;
    bool playing = false;
    bool loop = false;
    bool oneShot = false;
    uint64_t owner = 0;
    uint64_t order = 0;
    const AudioClip* clip = nullptr;
    float volume = 0;
    std::string who;
  };
  class Guard;

  VoiceId Start(const AudioClip* clip, float volume, bool loop, bool oneShot, std::string_view who, uint64_t owner);
  int TakeSlot();
  void StopSlot(int slot, AudioEvent::Kind kind);
  void CollectEnded();
  void Record(AudioEvent::Kind kind, const Slot& slot);
  int SlotOf(VoiceId voice) const;
  // Called under the lock, each frame: lets the samples of every piece of music go that no voice holds
  // and that is not one of the last two started.
  void ReleaseIdleMusic();

  VoiceMixer core_;
  std::unique_ptr<AudioDevice> device_;
  std::unique_ptr<AudioRecorder> recorder_;
  // Music being made for a voice that waits for it; each says when it is done, to be joined then.
  struct Maker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  std::vector<Maker> makers_;
  std::array<const AudioClip*, 2> recentMusic_{};
  std::array<Slot, VoiceMixer::kVoices> slots_{};
  uint64_t owners_ = 0;
  uint64_t order_ = 0;
  double clock_ = 0;  // frames owed to the voices by the frame clock
  bool pulled_ = false;
};
