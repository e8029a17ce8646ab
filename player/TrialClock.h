#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

class Label;
class SmartPlatformController;

// The time trial's run timer, to the hundredth of a second, and at the level's end the difference to
// the best time the level had before this run.
class TrialClock : public Component {
 public:
  Ref<Label> lbRun, lbDiff;
  Ref<SmartPlatformController> hero;
  int bestCentiseconds = 0;  // 0: the level was never won

  // "-0:01.25" when `centiseconds` beats the best by that much, "+0:00.40" when it falls short.
  static std::string DiffText(int centiseconds, int best);

  // The level is won in `centiseconds`: the timer stops there and the difference shows.
  void Finish(int centiseconds);
  bool finished() const { return finished_; }

 protected:
  void Frame(float dt) override;

 private:
  bool finished_ = false;
};
