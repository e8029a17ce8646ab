/*
 * Turns calls on a component into requests to the world's AudioMixer, which is looked up when a
 * sound is first asked for. The clip started by Play is tracked by voice_, one-shots only by
 * owner_. Stopping by owner therefore reaches both, while clip and volume changes touch only
 * voice_.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"

AudioMixer& AudioSource::Mixer() {
  if (!mixer_) {
    mixer_ = &world().Service<AudioMixer>();
    owner_ = mixer_->NewOwner();
  }
  return *mixer_;
}

const std::string& AudioSource::RecordName() const { return name.empty() ? gameObject().name : name; }

void AudioSource::setClip(const AudioClip* clip) {
  if (clip == clip_) return;
  if (mixer_ && voice_) mixer_->Stop(voice_);
  voice_ = 0;
  clip_ = clip;
}

void AudioSource::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (mixer_ && voice_) mixer_->SetVolume(voice_, volume_);
}

void AudioSource::Play() {
  // A switched-off source stays silent, as does one with no clip.
  if (!isActiveAndEnabled()) return;
  AudioMixer& mixer = Mixer();
  if (voice_) mixer.Stop(voice_);
  voice_ = mixer.Play(clip_, volume_, loop, RecordName(), owner_);
}

void AudioSource::Stop() {
  if (!mixer_) return;
  mixer_->StopOwner(owner_);
  voice_ = 0;
}

bool AudioSource::isPlaying() const { return mixer_ && mixer_->IsPlaying(voice_); }

void AudioSource::PlayOneShot(const AudioClip* clip, float volumeScale) {
  if (!isActiveAndEnabled() || !clip) return;
  // A negative scale counts as 0 but there is no upper limit: volume 0.5 at scale 3 asks for 1.5.
  Mixer().PlayOneShot(clip, volume_ * std::max(volumeScale, 0.0f), RecordName(), owner_);
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }
