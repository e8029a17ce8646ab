/*
 * Sets the master volume to 0 when focus goes, then puts the saved value back at the first sign of
 * the player.
 */
#include "engine/audio/AwayMute.h"

#include "engine/World.h"
#include "engine/audio/AudioMixer.h"
#include "engine/input/Input.h"

// Made after input, so each frame it sees that frame's focus and presses.
AwayMute::AwayMute(World& world)
    : WorldSystem(world), input_(world.Service<Input>()), mixer_(world.Service<AudioMixer>()) {}

void AwayMute::BeforeFrame(float) {
  const InputFrame& f = input_.frame();
  // When focus is already back by this frame, nothing is muted.
  if (!muted_ && f.focusLost && !input_.hasFocus()) {
    volume_ = mixer_.masterVolume();
    mixer_.setMasterVolume(0);
    muted_ = true;
    return;
  }
  if (!muted_) return;
  bool back = f.focusGained || f.keysDown.any() || f.padDown != 0;
  // Only a new touch counts, not a finger already resting on the screen.
  for (int i = 0; i < f.touchCount && !back; ++i) back = f.touches[static_cast<size_t>(i)].phase == TouchPhase::Began;
  if (!back) return;
  mixer_.setMasterVolume(volume_);
  muted_ = false;
}
