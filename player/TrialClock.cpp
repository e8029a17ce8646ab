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
  return (d < 0 ? "-" : "+") + LevelTally::TimeText(std::abs(d));
}

void TrialClock::Finish(int centiseconds) {
  if (finished_) return;
  finished_ = true;
  Put(lbRun, LevelTally::TimeText(centiseconds));
  Label* diff = lbDiff.get();
  if (!diff) return;
  if (bestCentiseconds > 0) {
    diff->SetText(DiffText(centiseconds, bestCentiseconds));
    diff->color = centiseconds < bestCentiseconds ? kAhead : centiseconds > bestCentiseconds ? kBehind : kEven;
  } else {
    diff->SetText(_("NO BEST TIME YET"));
  }
  diff->gameObject().SetActive(true);
}

void TrialClock::Frame(float) {
  if (finished_) return;
  if (const SmartPlatformController* h = hero.get())
    Put(lbRun, LevelTally::TimeText(LevelTally::Centiseconds(SmartPlatformController::kLevelTime - h->timeLeft)));
}
