/*
 * Mixes a fixed set of voices, one per slot, into a stereo buffer. Start fills a slot, and Render
 * or Advance moves its position on until the clip or its fade ends, which frees the slot. Stop and
 * SetVolume only set counters that those two consume.
 */
#include "engine/audio/VoiceMixer.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"

void VoiceMixer::Start(int slot, const AudioClip* clip, float volume, bool loop) {
  Voice& v = voices_[slot];
  v = Voice{};
  // A null or empty clip leaves the slot free, so the active voices below have a clip with at
  // least one frame.
  if (!clip || clip->frames() == 0) return;
  v.clip = clip;
  v.volume = v.target = volume;
  v.loop = loop;
  v.active = true;
}

void VoiceMixer::Stop(int slot) {
  Voice& v = voices_[slot];
  if (v.active && v.fade < 0) v.fade = kFadeFrames;
}

void VoiceMixer::Kill(int slot) { voices_[slot] = Voice{}; }

void VoiceMixer::SetVolume(int slot, float volume) {
  Voice& v = voices_[slot];
  if (!v.active || volume == v.target) return;
  v.target = volume;
  v.rampLeft = kRampFrames;
  // Measured from the current volume, so a change in mid-glide bends without a jump.
  v.rampStep = (volume - v.volume) / kRampFrames;
}

int VoiceMixer::FirstFree() const {
  for (int i = 0; i < kVoices; ++i)
    if (!voices_[i].active) return i;
  return -1;
}

void VoiceMixer::Render(float* stereo, int frames) {
  std::fill(stereo, stereo + 2 * frames, 0.0f);
  for (Voice& v : voices_) {
    if (!v.active || (!makesClips_ && !v.clip->ready())) continue;
    const int16_t* samples = v.clip->samples().data();
    const uint32_t length = static_cast<uint32_t>(v.clip->frames());
    for (int i = 0; i < frames; ++i) {
      float gain = v.volume * AudioClip::kScale;
      if (v.rampLeft > 0) {
        // The last step lands on the target itself, so rounding in the added steps does not
        // remain.
        v.volume = --v.rampLeft == 0 ? v.target : v.volume + v.rampStep;
      }
      if (v.fade >= 0) {
        if (v.fade == 0) {
          v.active = false;
          break;
        }
        // Gain runs from 128/128 down to 1/128; the next frame finds 0 and frees the slot.
        gain *= static_cast<float>(v.fade--) * (1.0f / kFadeFrames);
      }
      float s = samples[v.pos++] * gain;
      stereo[2 * i] += s;
      stereo[2 * i + 1] += s;
      if (v.pos >= length) {
        if (!v.loop) {
          v.active = false;
          break;
        }
        v.pos = 0;
      }
    }
  }
  for (int i = 0; i < 2 * frames; ++i) stereo[i] = std::clamp(stereo[i] * master_, -1.0f, 1.0f);
}

void VoiceMixer::Advance(int frames) {
  for (Voice& v : voices_) {
    if (!v.active) continue;
    if (v.fade >= 0) {
      v.fade -= frames;
      if (v.fade <= 0) v.active = false;
      continue;
    }
    v.volume = v.target;
    v.rampLeft = 0;
    const uint32_t length = static_cast<uint32_t>(v.clip->frames());
    uint64_t pos = static_cast<uint64_t>(v.pos) + static_cast<uint64_t>(frames);
    if (pos >= length) {
      if (!v.loop) {
        v.active = false;
        v.pos = length;
        continue;
      }
      // A loop of 1000 frames at 900, moved by 300, lands on 200.
      pos %= length;
    }
    v.pos = static_cast<uint32_t>(pos);
  }
}
