#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

class Label;
class SmartPlatformController;

// The time trial's run timer, to the hundredth of a second, and the difference to the best run the
// level had before this one: at the flag against that run's time there, at the castle against the
// best time itself.
class TrialClock : public Component {
 public:
  Ref<Label> lbRun, lbDiff;
  Ref<SmartPlatformController> hero;
  int bestCentiseconds = 0;      // 0: the level was never won
  int bestFlagCentiseconds = 0;  // 0: not known

  // "-0:01.25" when `centiseconds` beats the best by that much, "+0:00.40" when it falls short.
  static std::string DiffText(int centiseconds, int best);

  // The hero caught the flag `centiseconds` into the run.
  void AtFlag(int centiseconds);
  // The level is won in `centiseconds`: the timer stops there and the difference shows.
  void Finish(int centiseconds);
  bool finished() const { return finished_; }

 protected:
  void Frame(float dt) override;

 private:
  void ShowDiff(int centiseconds, int best);

  bool finished_ = false;
};
