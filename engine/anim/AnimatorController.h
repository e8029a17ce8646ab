#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

enum class ParameterType : uint8_t { Trigger, Bool };

struct AnimatorParameter {
  std::string name;
  ParameterType type = ParameterType::Trigger;
  bool defaultValue = false;
};

struct AnimatorState {
  std::string name;
  int clip = -1;
  float speed = 1;
};

// A trigger is met while set; a bool while it has the wanted value.
struct AnimatorCondition {
  int parameter = -1;
  bool wanted = true;
};

struct AnimatorTransition {
  int from = kAnyState;
  int to = -1;
  std::vector<AnimatorCondition> conditions;
  bool atEnd = false;   // also waits until the state's clip has played to its end (once, for a loop)
  bool toSelf = false;  // from any state: may restart the state it is already in
  static constexpr int kAnyState = -1;
};

// An animation set: parameters, clips, states and the transitions between them. One controller is shared
// by every object that plays it; each Animator keeps its own parameter values and state. Built in code
// or read from data/anim/ by AnimationLibrary. Mistakes get a log line and leave the part out.
class AnimatorController {
 public:
  explicit AnimatorController(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  // Index of the parameter, state or clip, or -1.
  int AddParameter(std::string name, ParameterType type, bool defaultValue = false);
  int AddClip(AnimationClip clip);
  int AddState(std::string name, std::string_view clip, float speed = 1);
  // From a state's name or "any"; conditions are parameter names, "!Name" for a bool that must be false.
  // Triggers in the conditions are used up when the transition is taken. Tried in the order added,
  // those from any state first.
  bool AddTransition(std::string_view from, std::string_view to, std::initializer_list<std::string_view> when,
                     bool atEnd = false, bool toSelf = false);
  bool AddTransition(std::string_view from, std::string_view to, const std::vector<std::string>& when,
                     bool atEnd = false, bool toSelf = false);
  // The state an animator starts in; the first state added unless set.
  bool SetDefaultState(std::string_view name);

  int FindParameter(std::string_view name) const;
  int FindState(std::string_view name) const;
  int FindClip(std::string_view name) const;
  int defaultState() const { return states_.empty() ? -1 : defaultState_; }
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimationClip>& clips() const { return clips_; }
  const std::vector<AnimatorState>& states() const { return states_; }
  const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
  const AnimationClip* ClipOf(int state) const;

 private:
  bool Refuse(const std::string& why) const;

  std::string name_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimationClip> clips_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> transitions_;  // those from any state first
  int defaultState_ = 0;
};
