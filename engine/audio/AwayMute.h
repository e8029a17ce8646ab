#pragma once
#include "engine/WorldSystem.h"

class AudioMixer;
class Input;

// Silences the game while its window is away (focus lost, minimised, hidden, the app in the
// background), in menus and forms too, and brings the sound back when focus returns or the player
// acts in the window (without a window manager focus may never be reported back). A level also
// pauses itself; this only keeps the speakers quiet meanwhile.
class AwayMute : public WorldSystem {
 public:
  explicit AwayMute(World& world);
  void BeforeFrame(float realDelta) override;
  bool muted() const { return muted_; }

 private:
  Input& input_;
  AudioMixer& mixer_;
  float volume_ = 1;  // the master volume before the mute
  bool muted_ = false;
};
