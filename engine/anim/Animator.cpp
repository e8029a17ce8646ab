/*
 * Runs the state machine of an AnimatorController and writes the resulting sprite, position and
 * scale to the object. Frame drives it: transition, advance time, fire events, transition again,
 * pose. Every change of state goes through Enter, or through SetController when a state carries
 * over, and both first undo the key offsets with Unpose. Event handlers may call back into the
 * animator, so generation_ grows whenever a state starts, the set is swapped or the animator is
 * switched off, and the event loop stops once it sees a new value.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/SpriteRenderer.h"

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  // A reset left pending by OnDisable is carried out before any change from outside. Otherwise the
  // next OnEnable would run it later and wipe out what was set while the animator was off.
  if (resetOnEnable_) {
    resetOnEnable_ = false;
    Reset();
  }
  if (controller == controller_) return;
  std::shared_ptr<const AnimatorController> old = std::move(controller_);
  std::vector<uint8_t> oldValues = std::move(values_);
  // state_ still indexes the old set here, so the name must be taken before state_ is reassigned;
  // indexes mean nothing across sets.
  std::string oldState = old && state_ >= 0 ? old->states()[static_cast<size_t>(state_)].name : std::string();
  // Takes the old clip's offsets off the object, so that the ApplyPose below records a true rest
  // pose and does not add the new keys on top of the old ones.
  Unpose();
  controller_ = std::move(controller);
  values_.clear();
  ++generation_;
  if (!controller_) {
    state_ = -1;
    return;
  }
  for (const AnimatorParameter& p : controller_->parameters()) {
    uint8_t v = p.defaultValue;
    if (old)
      if (int j = old->FindParameter(p.name); j >= 0 && old->parameters()[static_cast<size_t>(j)].type == p.type)
        v = oldValues[static_cast<size_t>(j)];
    values_.push_back(v);
  }
  int kept = oldState.empty() ? -1 : controller_->FindState(oldState);
  if (kept >= 0) state_ = kept;  // the same state of the new set goes on at its time
  else Enter(controller_->defaultState());
  ApplyPose();
}

// Turns a name into an index into values_, or -1 after a log line when the name is unknown or of
// the other kind. Without a set it gives -1 silently.
int Animator::Parameter(std::string_view name, bool wantBool) const {
  if (!controller_) return -1;
  int p = controller_->FindParameter(name);
  if (p < 0) {
    Log::Error("animation set " + controller_->name() + " has no parameter " + std::string(name));
    return -1;
  }
  bool isBool = controller_->parameters()[static_cast<size_t>(p)].type == ParameterType::Bool;
  if (isBool != wantBool) {
    Log::Error("animation set " + controller_->name() + ": " + std::string(name) + " is a " +
               (isBool ? "bool" : "trigger") + ", not a " + (wantBool ? "bool" : "trigger"));
    return -1;
  }
  return p;
}

void Animator::SetTrigger(std::string_view name) {
  if (resetOnEnable_) {
    resetOnEnable_ = false;
    Reset();
  }
  if (int p = Parameter(name, false); p >= 0) values_[static_cast<size_t>(p)] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
  if (int p = Parameter(name, false); p >= 0) values_[static_cast<size_t>(p)] = 0;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (resetOnEnable_) {
    resetOnEnable_ = false;
    Reset();
  }
  if (int p = Parameter(name, true); p >= 0) values_[static_cast<size_t>(p)] = value;
}

// Logs nothing and accepts either kind of parameter, which IsTriggerSet relies on.
bool Animator::GetBool(std::string_view name) const {
  if (!controller_) return false;
  int p = controller_->FindParameter(name);
  return p >= 0 && values_[static_cast<size_t>(p)] != 0;
}

// Restarts the state even if it is already playing, and leaves the parameters alone. While the
// animator is off the pose is not applied; OnEnable shows it later.
bool Animator::Play(std::string_view state) {
  if (!controller_) return false;
  if (resetOnEnable_) {
    resetOnEnable_ = false;
    Reset();
  }
  int s = controller_->FindState(state);
  if (s < 0) {
    Log::Error("animation set " + controller_->name() + " has no state " + std::string(state));
    return false;
  }
  Enter(s);
  ApplyPose();
  return true;
}

std::string_view Animator::stateName() const {
  if (!controller_ || state_ < 0) return {};
  return controller_->states()[static_cast<size_t>(state_)].name;
}

float Animator::normalizedTime() const {
  const AnimationClip* clip = controller_ ? controller_->ClipOf(state_) : nullptr;
  return clip ? static_cast<float>(time_ / clip->duration()) : 0.0f;
}

// Values are copied only after SetController, which would otherwise fill them from this animator's
// own values or the defaults. Sharing the set guarantees that the indexes match. State and time
// are not copied.
void Animator::CopyFrom(const Component& other) {
  const auto& o = static_cast<const Animator&>(other);
  speed = o.speed;
  clock = o.clock;
  keepStateOnDisable = o.keepStateOnDisable;
  SetController(o.controller_);
  if (controller_ == o.controller_) values_ = o.values_;
}

void Animator::OnEnable() {
  if (resetOnEnable_) {
    resetOnEnable_ = false;
    Reset();
  }
  ApplyPose();
}

// The reset is only noted here and done on the next enable or outside change, so the object keeps
// its last pose while off.
void Animator::OnDisable() {
  ++generation_;
  if (!keepStateOnDisable) resetOnEnable_ = true;
}

void Animator::Reset() {
  if (!controller_) return;
  for (size_t i = 0; i < values_.size(); ++i) values_[i] = controller_->parameters()[i].defaultValue;
  Enter(controller_->defaultState());
}

// Unpose comes first, while the rest pose of the old state is still known. Time restarts at 0, so
// any time by which the old clip overran is dropped.
void Animator::Enter(int state) {
  Unpose();
  state_ = state;
  time_ = 0;
  ++generation_;
}

bool Animator::TryTransition() {
  const AnimatorController& c = *controller_;
  const AnimationClip* clip = c.ClipOf(state_);
  // time_ is a sum of frame steps, and the small margin keeps rounding from delaying the end by a
  // frame. For a looping clip this stays true from the end of the first play on.
  bool ended = clip && time_ + 1e-6 >= clip->duration();
  for (const AnimatorTransition& t : c.transitions()) {
    if (t.from != AnimatorTransition::kAnyState && t.from != state_) continue;
    // Without this, an any-state transition on a bool that stays true would restart its own target
    // on every attempt. A transition that names its source state is not held back.
    if (t.from == AnimatorTransition::kAnyState && t.to == state_ && !t.toSelf) continue;
    if (t.atEnd && !ended) continue;
    bool met = true;
    for (const AnimatorCondition& k : t.conditions)
      met = met && (values_[static_cast<size_t>(k.parameter)] != 0) == k.wanted;
    if (!met) continue;
    // Only the triggers of the transition taken are used up; other set triggers wait for theirs,
    // and bools keep their value.
    for (const AnimatorCondition& k : t.conditions)
      if (c.parameters()[static_cast<size_t>(k.parameter)].type == ParameterType::Trigger)
        values_[static_cast<size_t>(k.parameter)] = 0;
    Enter(t.to);
    return true;
  }
  return false;
}

// Times are seconds within one play: an event at frame 9 of a 10 fps clip is due at 0.9. The
// handler may change the state, swap the set or switch the animator off, so both are checked
// before the next event is touched.
bool Animator::FireWindow(const AnimationClip& clip, double from, double to) {
  for (const ClipEvent& e : clip.events) {
    double at = static_cast<double>(e.frame) / clip.frameRate;
    if (at >= to) break;  // events are in frame order
    if (at < from) continue;
    uint64_t generation = generation_;
    gameObject().SendMessage(e.operation);
    if (generation != generation_ || !isActiveAndEnabled()) return false;
  }
  return true;
}

// Windows are half-open, [from, to), so each instant of a play belongs to one frame only: an event at
// a loop's start fires once per play, and one at the last frame of a clip played once fires once.
bool Animator::FireEvents(double from, double to) {
  const AnimationClip* clip = controller_->ClipOf(state_);
  if (!clip || clip->events.empty() || !(to > from)) return true;
  double d = clip->duration();
  if (!clip->loop) return from < d ? FireWindow(*clip, from, std::min(to, d)) : true;
  // Splits the span at the loop points. With a 0.5 s clip, going from 0.375 to 0.625 fires [0.375,
  // 0.5) of play 0 and then [0, 0.125) of play 1.
  auto play = static_cast<int64_t>(std::floor(from / d));
  // Rounding in the division can leave this slightly below zero.
  double local = std::max(0.0, from - static_cast<double>(play) * d);
  // Each play the time crosses; a long stall skips all but a few.
  for (int guard = 0; guard < 8; ++guard, ++play, local = 0) {
    double base = static_cast<double>(play) * d;
    if (!FireWindow(*clip, local, std::min(to - base, d))) return false;
    if (to - base <= d) break;
  }
  return true;
}

void Animator::Frame(float dt) {
  if (!controller_ || state_ < 0) return;
  float delta = clock == Clock::Real ? world().time().unscaledDeltaTime : dt;
  if (!(delta > 0)) return;                                      // the clock stands still
  std::shared_ptr<const AnimatorController> keep = controller_;  // an event may swap the set
  // Runs before time advances, so a trigger set since the last frame starts its state now and this
  // frame's delta already plays in it.
  TryTransition();
  double from = time_;
  time_ += static_cast<double>(delta) * std::max(0.0f, speed) *
           controller_->states()[static_cast<size_t>(state_)].speed;
  FireEvents(from, time_);
  // The result of FireEvents is not needed, because everything a handler can change is looked at
  // afresh: the animator may be off or without a set by now.
  if (!isActiveAndEnabled() || !controller_ || state_ < 0) return;
  TryTransition();
  ApplyPose();
}

SpriteRenderer* Animator::Renderer() {
  if (SpriteRenderer* r = renderer_.get()) return r;
  SpriteRenderer* r = gameObject().GetComponent<SpriteRenderer>();
  renderer_.Reset(r);
  return r;
}

// Follow runs first, so movement made by other code since the last pose survives. Clearing posed_
// makes a second call harmless and lets the next pose record a new rest.
void Animator::Unpose() {
  if (!posed_) return;
  posed_ = false;
  Transform& t = transform();
  Follow(t);
  t.setLocalPosition(restPosition_);
  t.setLocalScale(restScale_);
}

// Position example: rest 2 with offset 0.5 was posed at 2.5; code moves it to 3.5, so rest becomes
// 3. Callers must then renew the last pose or clear posed_, or the same move would be counted
// twice.
void Animator::Follow(const Transform& t) {
  // Code moved or turned the object since the last pose: the keys go on from where it put it.
  Vector3 p = t.localPosition(), s = t.localScale();
  if (!(p == lastPosition_)) restPosition_ += p - lastPosition_;
  if (!(s == lastScale_)) {
    // Dividing by the factor recovers the unscaled value: with factor 0.5, a scale flipped to -0.5
    // gives rest -1. A factor of 0 hides the rest scale, so the old one is kept.
    if (lastFactor_.x != 0) restScale_.x = s.x / lastFactor_.x;
    if (lastFactor_.y != 0) restScale_.y = s.y / lastFactor_.y;
    restScale_.z = s.z;
  }
}

void Animator::ApplyPose() {
  if (!controller_ || state_ < 0 || !isActiveAndEnabled()) return;
  const AnimationClip* clip = controller_->ClipOf(state_);
  if (!clip) return;
  if (const Sprite* sprite = clip->SpriteAt(time_))
    if (SpriteRenderer* r = Renderer()) r->sprite = sprite;
  // A clip without keys leaves the transform entirely to other code.
  if (clip->position.empty() && clip->scale.empty()) return;
  Transform& t = transform();
  // First pose of this state: wherever the object stands now becomes its rest.
  if (!posed_) {
    posed_ = true;
    restPosition_ = lastPosition_ = t.localPosition();
    restScale_ = lastScale_ = t.localScale();
    lastFactor_ = {1, 1};
  }
  Follow(t);
  // Fractions are kept so that keys blend between frames: 0.25 s at 10 fps is frame 2.5.
  float frame = clip->LocalTime(time_) * clip->frameRate;
  Vector3 p = restPosition_, s = restScale_;
  // Must follow the Follow call, which still divides by the previous factor.
  lastFactor_ = {1, 1};
  if (!clip->position.empty()) {
    Vector2 offset = AnimationClip::Sample(clip->position, frame);
    p.x += offset.x;
    p.y += offset.y;
  }
  if (!clip->scale.empty()) {
    lastFactor_ = AnimationClip::Sample(clip->scale, frame);
    s.x *= lastFactor_.x;
    s.y *= lastFactor_.y;
  }
  t.setLocalPosition(p);
  t.setLocalScale(s);
  lastPosition_ = p;
  lastScale_ = s;
}
