#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/NotCopied.h"
#include "engine/audio/AudioMixer.h"

class AudioClip;

// A sound source on a scene object: one clip at a time, at a volume of 0 to 1, looping or not. Playing
// again starts from the beginning, and a new clip cuts the one before; one-shots overlap everything.
// Switching the object off or destroying it silences the source.
class AudioSource : public Component {
 public:
  std::string name;  // how the record names this source; the object's name when empty
  bool loop = false;

  const AudioClip* clip() const { return clip_; }
  // A different clip stops the one playing, which is not heard again until Play.
  void setClip(const AudioClip* clip);
  float volume() const { return volume_; }
  // Clamped to 0..1; the clip playing follows at once.
  void setVolume(float volume);

  void Play();
  // Silences the clip and this source's one-shots.
  void Stop();
  // True from Play until the clip ends (never, when it loops) or is stopped or cut.
  bool isPlaying() const;
  // Plays over whatever the source is playing, at the source's volume times the scale.
  void PlayOneShot(const AudioClip* clip, float volumeScale = 1);


 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  AudioMixer& Mixer();
  const std::string& RecordName() const;

  const AudioClip* clip_ = nullptr;
  float volume_ = 1;
  AudioMixer* mixer_ = nullptr;  // found on first sound; lives as long as the world
  NotCopied<AudioMixer::VoiceId> voice_ = 0;
  NotCopied<uint64_t> owner_ = 0;  // whose sounds these are, in the mixer
};
