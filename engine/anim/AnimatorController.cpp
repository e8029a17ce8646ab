/*
 * Builds the tables of an animation set and turns names into indices into them. Names are resolved
 * the moment something is added, so clips must come before the states that play them, and states
 * and parameters before the transitions that use them. Nothing here removes or reorders
 * parameters, clips or states, so their indices stay good as more is added. Bad input goes through
 * Refuse and is either dropped or replaced by a usable value.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace {
// Linear scan for the first match. The Add methods call it to keep names unique within a table, so
// there is no second match to miss.
template <class T>
int IndexByName(const std::vector<T>& items, std::string_view name) {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].name == name) return static_cast<int>(i);
  return -1;
}

bool ByFrame(const ClipKey& a, const ClipKey& b) { return a.frame < b.frame; }
}  // namespace

// Hands back false so that a bool method can log and fail in one return statement; methods that
// yield an index ignore the result.
bool AnimatorController::Refuse(const std::string& why) const {
  Log::Error("animation set " + name_ + ": " + why);
  return false;
}

int AnimatorController::AddParameter(std::string name, ParameterType type, bool defaultValue) {
  // A repeated name yields the index of the existing parameter, whose type and default stay as
  // first given, even when the two types clash.
  if (int i = FindParameter(name); i >= 0) {
    if (parameters_[static_cast<size_t>(i)].type != type) Refuse("parameter " + name + " is given two types");
    return i;
  }
  // AddTransition strips a leading '!' as a negation, so a parameter whose name began with one
  // could not be reached from a condition.
  if (name.empty() || name[0] == '!') {
    Refuse("a parameter name may not be empty or begin with '!'");
    return -1;
  }
  // A trigger starts unset, whatever default the caller passed.
  if (type == ParameterType::Trigger) defaultValue = false;
  parameters_.push_back({std::move(name), type, defaultValue});
  return static_cast<int>(parameters_.size()) - 1;
}

int AnimatorController::AddClip(AnimationClip clip) {
  if (FindClip(clip.name) >= 0) {
    Refuse("two clips named " + clip.name);
    return -1;
  }
  // Written as a negated test so that NaN, which fails every comparison, is caught too.
  if (!(clip.frameRate > 0) || !std::isfinite(clip.frameRate)) {
    Refuse("clip " + clip.name + " needs a frame rate above 0; it plays at 10");
    clip.frameRate = 10;
  }
  // Keys that share a frame keep the order they were given in. A bad key is dropped on its own;
  // the clip and its other keys stay.
  for (auto* keys : {&clip.position, &clip.scale}) {
    std::stable_sort(keys->begin(), keys->end(), ByFrame);
    keys->erase(std::remove_if(keys->begin(), keys->end(),
                               [&](const ClipKey& k) {
                                 bool bad = !(k.frame >= 0) || !std::isfinite(k.value.x) || !std::isfinite(k.value.y);
                                 if (bad) Refuse("clip " + clip.name + " has a key before frame 0 or not a number");
                                 return bad;
                               }),
                keys->end());
  }
  clip.events.erase(
      std::remove_if(clip.events.begin(), clip.events.end(),
                     [&](const ClipEvent& e) {
                       bool bad = e.frame < 0 || e.operation.empty();
                       if (bad) Refuse("clip " + clip.name + " has an event without operation or before frame 0");
                       return bad;
                     }),
      clip.events.end());
  std::stable_sort(clip.events.begin(), clip.events.end(),
                   [](const ClipEvent& a, const ClipEvent& b) { return a.frame < b.frame; });
  clips_.push_back(std::move(clip));
  return static_cast<int>(clips_.size()) - 1;
}

int AnimatorController::AddState(std::string name, std::string_view clip, float speed) {
  // AddTransition reads "any" as a wildcard, so a state of that name could not be the source of a
  // transition.
  if (name.empty() || name == "any" || FindState(name) >= 0) {
    Refuse("a state needs a name of its own (not 'any'): '" + name + "'");
    return -1;
  }
  // The clip has to be there already. Refusing an unknown one here is what lets ClipOf index
  // clips_ without a check of its own.
  int c = FindClip(clip);
  if (c < 0) {
    Refuse("state " + name + " plays clip " + std::string(clip) + ", which it does not have");
    return -1;
  }
  // Speed 0 is accepted; a negative, NaN or infinite speed becomes 1.
  if (!(speed >= 0) || !std::isfinite(speed)) {
    Refuse("state " + name + " has a speed below 0; it plays at 1");
    speed = 1;
  }
  states_.push_back({std::move(name), c, speed});
  return static_cast<int>(states_.size()) - 1;
}

bool AnimatorController::AddTransition(std::string_view from, std::string_view to,
                                       std::initializer_list<std::string_view> when, bool atEnd, bool toSelf) {
  std::vector<std::string> names(when.begin(), when.end());
  return AddTransition(from, to, names, atEnd, toSelf);
}

bool AnimatorController::AddTransition(std::string_view from, std::string_view to, const std::vector<std::string>& when,
                                       bool atEnd, bool toSelf) {
  std::string what = "transition " + std::string(from) + " -> " + std::string(to);
  AnimatorTransition t;
  t.atEnd = atEnd;
  t.toSelf = toSelf;
  t.from = from == "any" ? AnimatorTransition::kAnyState : FindState(from);
  t.to = FindState(to);
  // FindState's -1 has the same value as kAnyState, so the name has to be tested as well; by index
  // alone, a misspelt source would pass for any state.
  if ((from != "any" && t.from < 0) || t.to < 0) return Refuse(what + " names a state it does not have");
  for (std::string_view w : when) {
    // "!Ground" looks up Ground and stores wanted = false, while "Ground" stores wanted = true.
    // Every refusal in this loop leaves transitions_ untouched, because t is still local.
    bool negated = !w.empty() && w[0] == '!';
    if (negated) w.remove_prefix(1);
    int p = FindParameter(w);
    if (p < 0) return Refuse(what + " needs parameter " + std::string(w) + ", which it does not have");
    if (negated && parameters_[static_cast<size_t>(p)].type == ParameterType::Trigger)
      return Refuse(what + ": a trigger cannot be wanted unset ('!" + std::string(w) + "')");
    t.conditions.push_back({p, !negated});
  }
  if (t.from == AnimatorTransition::kAnyState && t.conditions.empty() && !atEnd)
    return Refuse(what + " from any state needs a condition, or it would be taken every frame");
  if (t.from == AnimatorTransition::kAnyState) {
    // Keeps the any-state transitions in front, each group in the order added: with [any A, own
    // B], adding any C gives [any A, any C, own B]. If there are no own ones yet, the insert is at
    // the end.
    auto firstOwn = std::find_if(transitions_.begin(), transitions_.end(),
                                 [](const AnimatorTransition& x) { return x.from != AnimatorTransition::kAnyState; });
    transitions_.insert(firstOwn, std::move(t));
  } else {
    transitions_.push_back(std::move(t));
  }
  return true;
}

bool AnimatorController::SetDefaultState(std::string_view name) {
  int s = FindState(name);
  // A failed lookup leaves the former default in place.
  if (s < 0) return Refuse("the default state " + std::string(name) + " is not one of its states");
  defaultState_ = s;
  return true;
}

int AnimatorController::FindParameter(std::string_view name) const { return IndexByName(parameters_, name); }
int AnimatorController::FindState(std::string_view name) const { return IndexByName(states_, name); }
int AnimatorController::FindClip(std::string_view name) const { return IndexByName(clips_, name); }

// The pointer leads into clips_, which AddClip may reallocate, so it must not be kept across a
// later AddClip. An index out of range, such as the -1 of a failed lookup, gives null.
const AnimationClip* AnimatorController::ClipOf(int state) const {
  if (state < 0 || state >= static_cast<int>(states_.size())) return nullptr;
  return &clips_[static_cast<size_t>(states_[static_cast<size_t>(state)].clip)];
}
