/*
 * Turns the fingers on the pad into held directions and draws the arms. Pointer events feed Point,
 * which keeps one entry per finger and calls onPress or onRelease only when the number of fingers
 * on a direction leaves or reaches zero. Lifting, cancelling, switching off and disabling all end
 * in OnPointerUp, so a held direction is released the same way in each case. Drawing and touch
 * take their geometry from ArmBox.
 */
#include "engine/ui/DPad.h"

#include <cmath>

#include "engine/ui/UiPainter.h"

namespace {
constexpr float kHub = 0.22f;  // of an arm's size: a thumb resting on the hub points nowhere
}

UiRect DPad::ArmBox(const UiRect& pad, int direction, bool hasDown) {
  // Three columns; with a down arm, two rows: left, hub and right on top, down under the hub.
  float c = std::min(pad.width() / 3, hasDown ? pad.height() / 2 : pad.height());
  // A 372 by 248 pad with a down arm gives c = min(124, 124), so the three columns fill it
  // exactly; a pad of other proportions keeps square arms centred in its box.
  float left = pad.centre().x - 1.5f * c;
  float top = hasDown ? pad.centre().y - c : pad.centre().y - 0.5f * c;
  switch (direction) {
    case kLeft: return {left, top, left + c, top + c};
    case kRight: return {left + 2 * c, top, left + 3 * c, top + c};
    case kDown: return {left + c, top + c, left + 2 * c, top + 2 * c};
    default: return {left + c, top, left + 2 * c, top + c};  // the hub
  }
}

int DPad::DirectionAt(Vector2 p) const {
  UiRect pad = LayoutRect();
  UiRect hub = ArmBox(pad, kNone, hasDown);
  Vector2 d = p - hub.centre();
  // With an arm of 124 units the dead circle has a radius of about 27.
  if (d.Length() < hub.width() * kHub) return kNone;
  // y grows downwards. An offset of (10, 40) is down, but (40, 40) is right, since a tie goes to
  // the sideways arm.
  if (hasDown && d.y > std::fabs(d.x)) return kDown;
  return d.x < 0 ? kLeft : kRight;
}

int DPad::Count(int direction) const {
  int n = 0;
  for (int i = 0; i < count_; ++i) n += fingers_[static_cast<size_t>(i)].direction == direction;
  return n;
}

// Without the guard, kNone would count the fingers resting on the hub.
bool DPad::IsHeld(int direction) const { return direction >= 0 && Count(direction) > 0; }

void DPad::Point(int finger, int direction) {
  int i = 0;
  while (i < count_ && fingers_[static_cast<size_t>(i)].id != finger) ++i;
  // A new finger gets an entry even when it lands on the hub, so it can slide to an arm later.
  // With the table full it is ignored.
  if (i == count_) {
    if (count_ >= static_cast<int>(fingers_.size())) return;
    fingers_[static_cast<size_t>(count_++)] = {finger, kNone};
  }
  Finger& f = fingers_[static_cast<size_t>(i)];
  int old = f.direction;
  if (old != direction) {
    // Stored before the callbacks run, so IsHeld called from one of them already gives the new
    // state.
    f.direction = direction;
    // Released before the next is pressed, so a hero never holds both ways at once.
    if (old != kNone && Count(old) == 0 && onRelease) onRelease(old);
    if (direction != kNone && Count(direction) == 1 && onPress) onPress(direction);
  }
}

void DPad::OnPointerDown(const UiPointer& p) {
  if (!interactable_) return;
  Point(p.fingerId, DirectionAt(p.position));
}

void DPad::OnPointerMove(const UiPointer& p) {
  for (int i = 0; i < count_; ++i)
    if (fingers_[static_cast<size_t>(i)].id == p.fingerId) {
      Point(p.fingerId, DirectionAt(p.position));
      return;
    }
}

void DPad::OnPointerUp(const UiPointer& p) {
  for (int i = 0; i < count_; ++i) {
    if (fingers_[static_cast<size_t>(i)].id != p.fingerId) continue;
    // The entry stays during this call because Point would add a missing finger again.
    Point(p.fingerId, kNone);
    // Point may have run callbacks; find the finger again before removing it.
    for (int j = 0; j < count_; ++j)
      if (fingers_[static_cast<size_t>(j)].id == p.fingerId) {
        // The last entry fills the gap; the order of fingers carries no meaning.
        fingers_[static_cast<size_t>(j)] = fingers_[static_cast<size_t>(count_ - 1)];
        --count_;
        break;
      }
    if (count_ == 0 && onAllReleased) onAllReleased();
    return;
  }
}

void DPad::OnPointerCancel(const UiPointer& p) { OnPointerUp(p); }

void DPad::ReleaseAll() {
  while (count_ > 0) {
    UiPointer p;
    p.fingerId = fingers_[static_cast<size_t>(count_ - 1)].id;
    OnPointerUp(p);
  }
}

void DPad::SetInteractable(bool on) {
  if (interactable_ == on) return;
  // Set before the release, so callbacks already find the pad switched off.
  interactable_ = on;
  if (!on) ReleaseAll();
}

void DPad::OnDisable() { ReleaseAll(); }

void DPad::Draw(UiPainter& painter, const UiFrame& f) {
  UiRect pad = f.Rect();
  if (pad.empty() || !painter.Visible(pad)) return;
  for (int d = 0; d < (hasDown ? 3 : 2); ++d) {
    UiRect arm = ArmBox(pad, d, hasDown);
    bool held = IsHeld(d);
    // A held arm sinks a little and lights up.
    UiRect box = held ? arm.Inset(arm.width() * 0.05f) : arm.Inset(arm.width() * 0.02f);
    if (armSprite) painter.DrawSprite(*armSprite, box, f.Tint(held ? heldColor : armColor));
    else painter.Fill(box, f.Tint(held ? heldColor : armColor));
    if (arrowSprite) {
      UiRect icon = box.Inset(box.width() * 0.25f);
      painter.DrawSprite(*arrowSprite, icon, f.Tint(arrowColor), d == kLeft, false, d == kDown ? 90 : 0);
    }
  }
}
