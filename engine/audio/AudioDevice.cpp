/*
 * Opens an SDL playback device whose callback has the voice mixer fill each buffer. Open and Close
 * keep id_ and subsystem_ in step with what SDL holds, so that whatever was acquired is given back
 * once, even after a partial open.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>

#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/VoiceMixer.h"

bool AudioDevice::Open() {
  if (id_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error_ = SDL_GetError();
    return false;
  }
  // From here on Close has a subsystem to give back, even while id_ is still 0.
  subsystem_ = true;
  // The dummy driver plays to no one; mixing for it would only spend time.
  if (const char* name = SDL_GetCurrentAudioDriver(); name && std::string_view(name) == "dummy") {
    error_ = "the dummy driver";
    Close();
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = AudioClip::kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 512;  // about 12 ms: short enough for a jump to feel immediate
  want.callback = &AudioDevice::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // With no format changes allowed (the last 0), SDL converts for the hardware, so the callback
  // gets the format in want and have needs no look.
  id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!id_) {
    error_ = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
    return false;
  }
  // SDL opens a device paused; the callback starts running with this call.
  SDL_PauseAudioDevice(id_, 0);
  return true;
}

// The device goes before the subsystem it belongs to. Clearing both fields makes a second call,
// such as the destructor's, do nothing.
void AudioDevice::Close() {
  if (id_) {
    SDL_CloseAudioDevice(id_);
    id_ = 0;
  }
  if (subsystem_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
  }
}

std::string AudioDevice::driver() const {
  const char* name = id_ ? SDL_GetCurrentAudioDriver() : nullptr;
  return name ? name : "";
}

// Without a device there is no callback to keep out, so this does nothing.
void AudioDevice::Lock() {
  if (id_) SDL_LockAudioDevice(id_);
}

void AudioDevice::Unlock() {
  if (id_) SDL_UnlockAudioDevice(id_);
}

// A stereo frame is two floats, 8 bytes: a buffer of 4096 bytes asks for 512 frames.
void AudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
  auto* device = static_cast<AudioDevice*>(self);
  device->mixer_.Render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}
