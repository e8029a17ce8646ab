#include "front_end/EndingCredits.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Widget.h"

void EndingCredits::Frame(float) {
  if (done_) return;
  // On the real clock: the roll does not care about a paused game clock.
  const float dt = world().time().unscaledDeltaTime;
  if (rolled_ < rollLength) {
    const float step = std::min(kRollSpeed * dt, rollLength - rolled_);
    rolled_ += step;
    if (Widget* w = roll.get()) w->setPosition(w->position() - Vector2{0, step});
    return;
  }
  held_ += dt;
  if (held_ >= kHoldSeconds) Skip();
}

void EndingCredits::Skip() {
  if (done_) return;
  done_ = true;
  if (!world().LoadScene("1")) Log::Error("EndingCredits: no level 1 to start over at");
}
