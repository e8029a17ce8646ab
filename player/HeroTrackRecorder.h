#pragma once
#include "core/GhostTrack.h"
#include "engine/Component.h"

class GameObject;

// Keeps how the hero looks at the end of every frame of the run, so a run that sets a best time can
// be raced as a ghost. Sits on the hero and only reads him.
class HeroTrackRecorder : public Component {
 public:
  const GhostTrack& track() const { return track_; }
  // How `hero` is drawn now: his place, size, turn, facing and sprite.
  static GhostTrack::Pose PoseOf(const GameObject& hero);

 protected:
  void LateFrame(float dt) override;

 private:
  GhostTrack track_;
};
