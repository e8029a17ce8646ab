/*
 * Lets a player watch a recorded run with pause, single steps and faster speeds. HandleKey() only
 * changes state, Frames() turns that state into the number of frames to play in this turn, and
 * Update() shows it in the status line. Attach() builds the two labels and keeps them across scene
 * loads; until then the calls that show or fill them do nothing.
 */
#include "app/ReplayWatch.h"

#include <SDL.h>

#include <algorithm>
#include <iterator>
#include <utility>

#include "core/LevelTally.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/text/Translate.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiKit.h"

namespace {
constexpr int kSpeedCount = static_cast<int>(std::size(ReplayWatch::kSpeeds));

void Show(const Ref<Label>& label, bool on) {
  if (Label* l = label.get()) l->gameObject().SetActive(on);
}

// Turns 60ths of a second into hundredths: 90 frames give 150. The cap holds the result to
// 59400000, which fits an int, and the product is formed in 64 bits.
std::string TimeOf(int64_t frames) {
  return LevelTally::TimeText(static_cast<int>(std::min<int64_t>(frames, 99 * 360000) * 100 / 60));
}
}  // namespace

void ReplayWatch::Attach(World& world) {
  GameObject* root = UiKit::Root(world, "ReplayWatch", 900);
  world.DontDestroyOnLoad(root);
  Label* status = UiKit::Text(&root->transform(), "", {0.5f, 1}, {0, -14}, 3, UiKit::kWhite);
  status->size = {1240, 60};
  status->shrinkToFit = true;  // the keys' line runs longer in some languages
  status->align = Label::Align::Centre;
  status_ = status;
  Label* notice = UiKit::Text(&root->transform(), "", {0.5f, 0}, {0, 110}, 3, UiKit::kGold);
  notice->size = {1240, 80};
  notice->wrap = true;
  notice->align = Label::Align::Centre;
  notice_ = notice;
  Show(status_, false);
  Show(notice_, false);
}

// Clears what an earlier watch left behind. The total only feeds the status line; Frames() does
// not stop at it.
void ReplayWatch::Start(int64_t totalFrames) {
  total_ = totalFrames;
  speed_ = 0;
  paused_ = false;
  steps_ = 0;
  leave_ = false;
  watching_ = true;
  Show(status_, true);
}

void ReplayWatch::Stop() {
  watching_ = false;
  Show(status_, false);
}

bool ReplayWatch::HandleKey(int32_t keycode) {
  if (!watching_) return false;
  switch (keycode) {
    case SDLK_SPACE: paused_ = !paused_; break;
    case SDLK_RIGHT:
    case SDLK_PERIOD:
      // A step also pauses. Presses add up, and Frames() pays them out one per call.
      paused_ = true;
      ++steps_;
      break;
    case SDLK_UP:
    case SDLK_PLUS:
    // Both ends are clamped, so speed_ remains a valid index into kSpeeds.
    case SDLK_EQUALS: speed_ = std::min(speed_ + 1, kSpeedCount - 1); break;
    case SDLK_DOWN:
    case SDLK_MINUS: speed_ = std::max(speed_ - 1, 0); break;
    case SDLK_ESCAPE: leave_ = true; break;
    default: return false;
  }
  return true;
}

// Reads and clears the request together, so one press of Escape is reported once.
bool ReplayWatch::TakeLeave() { return std::exchange(leave_, false); }

int ReplayWatch::Frames(int paced) {
  if (!watching_) return paced;
  if (paused_) {
    if (steps_ == 0) return 0;
    --steps_;
    return 1;
  }
  // Faster play means more frames in a turn, not longer ones; a paced count of 0 stays 0 at any
  // speed.
  return paced * kSpeeds[speed_];
}

void ReplayWatch::Update(int64_t played, double realSeconds) {
  if (watching_ && status_) {
    std::string line = std::string(_("REPLAY")) + "  " + TimeOf(played) + " / " + TimeOf(total_) + "  ";
    // The end is tested first, so a finished replay reads END even while paused.
    if (played >= total_) line += _("END");
    else if (paused_) line += _("PAUSED");
    else line += std::to_string(kSpeeds[speed_]) + "X";
    line += std::string("\n") + _("SPACE PAUSE   RIGHT ONE FRAME   UP/DOWN SPEED   ESC LEAVE");
    if (line != status_->text()) status_->SetText(line);
  }
  // Outside the watching test, so a notice also runs out when no replay is on. The time is
  // subtracted within the condition, which hides the label once, on the turn that reaches zero.
  if (noticeLeft_ > 0 && (noticeLeft_ -= realSeconds) <= 0) Show(notice_, false);
}

void ReplayWatch::Notice(const std::string& text) {
  if (Label* l = notice_.get()) l->SetText(text);
  Show(notice_, true);
  // A new notice replaces the old text and starts the full time again.
  noticeLeft_ = kNoticeSeconds;
}
