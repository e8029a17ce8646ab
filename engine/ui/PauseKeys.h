#pragma once
#include <functional>

#include "engine/Component.h"

class Input;

// The pause keys of a scene that can be paused (Escape, P, pad Start by default, the "Pause" button)
// and the pause that losing focus owes: pressed in play they pause, pressed on the pause form they
// resume. Focus lost (or the window minimised or hidden) while play cannot be paused yet, under the
// intro curtain or the shop, pauses as soon as it can, unless focus or the player came back first.
// Coming back never resumes by itself.
class PauseKeys : public Component {
 public:
  std::function<bool()> isPlaying;  // the pause button would work now
  std::function<bool()> isPaused;   // the pause form is the form on top
  std::function<void()> pause, resume;
  bool pauseOnFocusLoss = true;

 protected:
  void Frame(float dt) override;

 private:
  static bool PlayerActed(const Input& input);
  bool pauseOwed_ = false;
};
