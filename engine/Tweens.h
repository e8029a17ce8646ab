/*
 * Declares the tween list and a shorthand per kind that forwards to Start, packing single numbers
 * into x. Nothing moves until Advance is called.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Ease.h"
#include "engine/GameTime.h"
#include "engine/Ref.h"
#include "engine/Vec.h"

class GameObject;

enum class TweenKind { LocalPosition, LocalScale, LocalRotation, Alpha };

struct TweenOptions {
  Ease ease = Ease::Linear;
  Clock clock = Clock::Game;
  // Runs on the chosen clock; a negative value counts as 0.
  float delay = 0;
  // Called once when the tween reaches its end, not when it is cancelled, replaced or loses its
  // object.
  std::function<void()> onFinished;
};

// Tweens of local position, scale, rotation (z, degrees, in x) and alpha (in x). A new tween of a
// kind on an object replaces the one running, which then never finishes.
class Tweens {
 public:
  uint64_t Start(GameObject& target, TweenKind kind, Vector3 to, float duration, TweenOptions options = {});
  uint64_t LocalPosition(GameObject& t, Vector3 to, float d, TweenOptions o = {}) {
    return Start(t, TweenKind::LocalPosition, to, d, std::move(o));
  }
  uint64_t LocalScale(GameObject& t, Vector3 to, float d, TweenOptions o = {}) {
    return Start(t, TweenKind::LocalScale, to, d, std::move(o));
  }
  uint64_t LocalRotation(GameObject& t, float to, float d, TweenOptions o = {}) {
    return Start(t, TweenKind::LocalRotation, {to, 0, 0}, d, std::move(o));
  }
  uint64_t Alpha(GameObject& t, float to, float d, TweenOptions o = {}) {
    return Start(t, TweenKind::Alpha, {to, 0, 0}, d, std::move(o));
  }
  // An id whose tween has already ended is ignored.
  void Cancel(uint64_t id);
  void CancelAll(const GameObject& target);
  bool IsRunning(const GameObject& target, TweenKind kind) const;
  void Advance(float gameDelta, float realDelta);
  void Clear() { tweens_.clear(); }
  // Includes tweens marked dead until the next Advance erases them.
  size_t Count() const { return tweens_.size(); }

 private:
  struct Tween {
    uint64_t id;
    Ref<GameObject> target;
    // Compared only as an address, so tweens can be matched without touching the object.
    const GameObject* targetRaw;
    TweenKind kind;
    // The start value stays zero until the delay is over and Advance reads the current one.
    Vector3 from, to;
    float duration, elapsed, delay;
    bool begun;
    TweenOptions options;
    bool dead;
  };
  static Vector3 Read(GameObject& g, TweenKind kind);
  static void Apply(GameObject& g, TweenKind kind, Vector3 value);
  std::vector<Tween> tweens_;
  uint64_t nextId_ = 1;
};
