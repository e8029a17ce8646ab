/*
 * Steps through the clip names on a countdown: PlayCurrent sets the time left, the caption and the
 * source, and Frame moves on, wrapping round, once that time is spent. Awake has to find the
 * source before OnEnable plays the first clip.
 */
#include "scenes/GallerySoundPlayer.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/render/PixelText.h"

void GallerySoundPlayer::Awake() {
  source_ = gameObject().GetComponent<AudioSource>();
  if (!source_) source_ = gameObject().AddComponent<AudioSource>();
}

void GallerySoundPlayer::OnEnable() {
  current_ = 0;
  PlayCurrent();
}

void GallerySoundPlayer::PlayCurrent() {
  if (clips.empty()) return;
  const std::string& name = clips[current_ % clips.size()];
  const AudioClip* clip = SoundBank::Get(name);
  // A name without a clip still gets the effect time, so the list moves on past it.
  left_ = clip && clip->music() ? musicSeconds : effectSeconds;
  if (caption) caption->text = "NOW PLAYING: " + name + (clip && clip->music() ? " (MUSIC)" : "");
  if (!clip) return;
  source_->setClip(clip);
  source_->setVolume(0.8f);
  source_->Play();
}

void GallerySoundPlayer::Frame(float) {
  // The real clock, so the sounds go on whatever the game clock does.
  left_ -= world().time().unscaledDeltaTime;
  if (left_ > 0 || clips.empty()) return;
  current_ = (current_ + 1) % clips.size();
  PlayCurrent();
}
