/*
 * Feeds hand-made input frames to a world and checks that losing focus drops the master volume to
 * 0, that it stays there through an empty frame, and that regained focus, a key or a touch each
 * bring it back.
 */
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AwayMute.h"
#include "engine/input/Input.h"

namespace {

TEST(AwayMute, QuietWhileTheWindowIsAwayAndBackWithFocusOrThePlayer) {
  AudioMixer::SetDefaultOutput(AudioOutput::Recorder);
  World world(1);
  Input& input = world.Service<Input>();
  AudioMixer& mixer = world.Service<AudioMixer>();
  world.Service<AwayMute>();
  // Not full volume, so that a return to 1 instead of the earlier value would fail.
  mixer.setMasterVolume(0.8f);
  auto play = [&](InputFrame f) {
    input.PlayFrame(f);
    world.Tick(1.0f / 60);
  };
  InputFrame lost;
  lost.focusLost = true;
  InputFrame gained;
  gained.focusGained = true;
  InputFrame round = lost;
  round.focusGained = true;
  InputFrame key;
  key.keysDown.set(static_cast<size_t>(InputFrame::KeyIndexOfName("space")));
  InputFrame touch;
  touch.touches[0].phase = TouchPhase::Began;
  touch.touchCount = 1;

  play(round);
  EXPECT_FLOAT_EQ(mixer.masterVolume(), 0.8f) << "lost and back in one frame is no loss";
  // Each pass ends unmuted, so the next starts with a fresh loss.
  for (const InputFrame& back : {gained, key, touch}) {
    play(lost);
    EXPECT_EQ(mixer.masterVolume(), 0.0f);
    play(InputFrame{});
    EXPECT_EQ(mixer.masterVolume(), 0.0f) << "quiet until something comes back";
    play(back);
    EXPECT_FLOAT_EQ(mixer.masterVolume(), 0.8f);
  }
}

}  // namespace
