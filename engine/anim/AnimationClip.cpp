/*
 * Turns seconds since a state began into what a clip shows then: a sprite, or a value interpolated
 * between keys. LocalTime folds or holds the time first, and the frame rate then makes it a frame.
 * The sprite pointers are a cache, refilled when the library's revision differs from the one
 * remembered.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/render/SpriteLibrary.h"

int AnimationClip::frameCount() const {
  int n = std::max(length, static_cast<int>(sprites.size()));
  // A key at frame 4.5 asks for 5 frames, as an event on frame 9 asks for 10.
  for (const auto& keys : {&position, &scale})
    if (!keys->empty()) n = std::max(n, static_cast<int>(std::floor(keys->back().frame)) + 1);
  for (const ClipEvent& e : events) n = std::max(n, e.frame + 1);
  return std::max(n, 1);
}

float AnimationClip::LocalTime(double stateTime) const {
  double d = duration();
  if (stateTime <= 0) return 0;
  if (!loop) return static_cast<float>(std::min(stateTime, d));
  return static_cast<float>(std::fmod(stateTime, d));
}

const Sprite* AnimationClip::SpriteAt(double stateTime) const {
  if (sprites.empty()) return nullptr;
  if (foundAt_ != SpriteLibrary::Revision()) {
    foundAt_ = SpriteLibrary::Revision();
    found_.clear();
    for (const std::string& s : sprites) {
      const Sprite* sprite = SpriteLibrary::Find(s);
      if (!sprite) Log::Error("clip " + name + ": no sprite named " + s);
      found_.push_back(sprite);
    }
  }
  // A little slack so that a time that should sit on a frame's start does not fall just short of it.
  int frame = static_cast<int>(std::floor(LocalTime(stateTime) * frameRate + 1e-4f));
  // A clip with more frames than sprites holds its last sprite, as does a finished one.
  frame = std::clamp(frame, 0, static_cast<int>(found_.size()) - 1);
  return found_[static_cast<size_t>(frame)];
}

Vector2 AnimationClip::Sample(const std::vector<ClipKey>& keys, float frame) {
  if (keys.empty()) return {};
  if (frame <= keys.front().frame) return keys.front().value;
  // Keys must be in frame order. Between keys at 0 and 4, frame 1 gives t = 0.25.
  for (size_t i = 1; i < keys.size(); ++i)
    if (frame < keys[i].frame) {
      const ClipKey& a = keys[i - 1];
      const ClipKey& b = keys[i];
      float t = (frame - a.frame) / (b.frame - a.frame);
      return a.value + (b.value - a.value) * t;
    }
  return keys.back().value;
}
