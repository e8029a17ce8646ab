/*
 * Shows the time elapsed on the hero's countdown until Finish writes the final time and sets
 * finished_. From then on Frame, AtFlag and a repeated Finish change nothing, so the result stays.
 * The flag and the finish share one difference label, so the later one replaces the earlier.
 */
#include "player/TrialClock.h"

#include <cstdlib>

#include "core/LevelTally.h"
#include "engine/GameObject.h"
#include "engine/text/Translate.h"
#include "engine/ui/Label.h"
#include "player/SmartPlatformController.h"

namespace {
constexpr Color kAhead{120, 230, 120, 255}, kBehind{255, 120, 110, 255}, kEven{255, 255, 255, 255};

void Put(const Ref<Label>& label, const std::string& text) {
  if (Label* l = label.get(); l && l->text() != text) l->SetText(text);
}
}  // namespace

std::string TrialClock::DiffText(int centiseconds, int best) {
  const int d = centiseconds - best;
  // The sign is set apart because TimeText gets the absolute value: 4125 against 4250 gives d =
  // -125, so "-" and the text for 125. A tie gets "+".
  return (d < 0 ? "-" : "+") + LevelTally::TimeText(std::abs(d));
}

void TrialClock::AtFlag(int centiseconds) {
  // With no known flag time, the difference label is left as it was.
  if (!finished_ && bestFlagCentiseconds > 0) ShowDiff(centiseconds, bestFlagCentiseconds);
}

void TrialClock::Finish(int centiseconds) {
  if (finished_) return;
  finished_ = true;
  Put(lbRun, LevelTally::TimeText(centiseconds));
  if (bestCentiseconds > 0) ShowDiff(centiseconds, bestCentiseconds);
  else if (Label* diff = lbDiff.get()) {
    diff->SetText(_("NO BEST TIME YET"));
    diff->color = kEven;
    diff->gameObject().SetActive(true);
  }
}

void TrialClock::ShowDiff(int centiseconds, int best) {
  Label* diff = lbDiff.get();
  if (!diff) return;
  diff->SetText(DiffText(centiseconds, best));
  diff->color = centiseconds < best ? kAhead : centiseconds > best ? kBehind : kEven;
  diff->gameObject().SetActive(true);
}

void TrialClock::Frame(float) {
  if (finished_) return;
  // timeLeft counts down, so subtracting it from kLevelTime gives the time run.
  if (const SmartPlatformController* h = hero.get())
    Put(lbRun, LevelTally::TimeText(LevelTally::Centiseconds(SmartPlatformController::kLevelTime - h->timeLeft)));
}
