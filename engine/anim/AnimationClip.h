#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Vec.h"

struct Sprite;

// A key of a clip's local position or scale, at a frame of the clip (fractions allowed).
struct ClipKey {
  float frame = 0;
  Vector2 value;
};

// An operation called by name on every component of the object when playback reaches the frame.
struct ClipEvent {
  int frame = 0;
  std::string operation;
};

// A run of sprite frames at a frame rate, with position and scale keys and frame events. Sprites are
// named and found in the SpriteLibrary when first drawn (and again when the library grows).
class AnimationClip {
 public:
  std::string name;
  float frameRate = 10;
  bool loop = true;
  std::vector<std::string> sprites;  // one per frame
  // Offsets from where the object stood when its state began, and factors of the scale it had then, so
  // one clip serves objects anywhere and facing either way; code that moves or turns the object while
  // it plays shifts that rest pose. Leaving the state puts the object back at rest. Linear between
  // keys, held before the first and after the last.
  std::vector<ClipKey> position;
  std::vector<ClipKey> scale;
  std::vector<ClipEvent> events;
  int length = 0;  // frames; at least the sprites, keys and events, and more when set

  // Frames the clip lasts, and the same in seconds.
  int frameCount() const;
  float duration() const { return static_cast<float>(frameCount()) / frameRate; }
  // Seconds into the clip: looped, or held at its end.
  float LocalTime(double stateTime) const;
  // The sprite shown that far into the clip; null when it has none (or it is missing from the library).
  const Sprite* SpriteAt(double stateTime) const;
  static Vector2 Sample(const std::vector<ClipKey>& keys, float frame);

 private:
  mutable std::vector<const Sprite*> found_;
  mutable uint64_t foundAt_ = ~0ull;  // the library revision the sprites were found at
};
