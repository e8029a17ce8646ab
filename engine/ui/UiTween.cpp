/*
 * Turns each UI animation into a call on the tween service of the object's own world, with shared
 * options that select the real clock, and returns the id that service gives.
 */
#include "engine/ui/UiTween.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace {
TweenOptions Options(std::function<void()> onFinished, Ease ease, float delay) {
  TweenOptions o;
  o.ease = ease;
  o.clock = Clock::Real;
  o.delay = delay;
  o.onFinished = std::move(onFinished);
  return o;
}
}  // namespace

uint64_t UiTween::Move(GameObject& g, Vector2 to, float seconds, std::function<void()> onFinished, Ease ease,
                       float delay) {
  // Only x and y are animated; z ends at its present value, so a move leaves it unchanged.
  Vector3 end{to.x, to.y, g.transform().localPosition().z};
  return g.world().tweens().LocalPosition(g, end, seconds, Options(std::move(onFinished), ease, delay));
}

uint64_t UiTween::Scale(GameObject& g, float to, float seconds, std::function<void()> onFinished, Ease ease,
                        float delay) {
  return g.world().tweens().LocalScale(g, {to, to, 1}, seconds, Options(std::move(onFinished), ease, delay));
}

uint64_t UiTween::Fade(GameObject& g, float to, float seconds, std::function<void()> onFinished, Ease ease,
                       float delay) {
  return g.world().tweens().Alpha(g, to, seconds, Options(std::move(onFinished), ease, delay));
}

// Goes by object, so the ids returned above are not needed.
void UiTween::Stop(GameObject& g) { g.world().tweens().CancelAll(g); }
