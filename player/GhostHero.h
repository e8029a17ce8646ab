#pragma once
#include <cstddef>
#include <string>

#include "core/GhostTrack.h"
#include "engine/Component.h"
#include "engine/Ref.h"

class SpriteRenderer;
class World;

// A recorded run's hero, drawn see-through where the run had him at the same game time. It has no
// body and no collider and never calls into the level: it touches nothing and changes nothing.
class GhostHero : public Component {
 public:
  static constexpr float kAlpha = 0.45f;
  static constexpr int kSortingOrder = 4;  // just behind the hero

  // Puts a ghost into the scene being built, running the track in `path`. Null (with a log line)
  // when the file cannot be read.
  static GhostHero* FromFile(World& world, const std::string& path);
  static GhostHero* FromTrack(World& world, GhostTrack track);

  // The frame of the track shown now; the track's length once it has run out.
  size_t frameShown() const { return next_ == 0 ? 0 : next_ - 1; }
  const GhostTrack& track() const { return track_; }

 protected:
  void LateFrame(float dt) override;

 private:
  void Show(const GhostTrack::Pose& pose);

  GhostTrack track_;
  Ref<SpriteRenderer> renderer_;
  double clock_ = 0;  // game seconds since the scene began, summed as the recording summed them
  double due_ = 0;    // when the next frame of the track is due
  double end_ = 0;
  size_t next_ = 0;
  std::string spriteName_;
};
