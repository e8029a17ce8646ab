/*
 * Tracks the fingers holding a button and turns pointer and keyboard input into press, release and
 * click callbacks. The first count_ slots of fingers_ are the ones in use. The first finger down
 * presses and the last one up releases, with a click after that if it lifted inside.
 */
#include "engine/ui/Button.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"

namespace {
constexpr double kFlash = 0.12;  // seconds a keyboard click shows the held look
}

void Button::Call(const std::function<void()>& f) {
  // A copy: the callback may replace the very function it runs from.
  if (f) {
    auto run = f;
    run();
  }
}

bool Button::Inside(Vector2 p) const { return Widget::FrameOf(transform()).Rect().Contains(p); }

int Button::Find(int id) const {
  for (int i = 0; i < count_; ++i)
    if (fingers_[static_cast<size_t>(i)].id == id) return i;
  return -1;
}

bool Button::isHeldInside() const {
  for (int i = 0; i < count_; ++i)
    if (fingers_[static_cast<size_t>(i)].inside) return true;
  return false;
}

void Button::UpdateLook() {
  const UiSystem* ui = world().FindService<UiSystem>();
  bool flash = flashUntil_ >= 0 && ui && ui->realTime() < flashUntil_;
  bool pressed = isHeldInside() || flash;
  if (pressed == looksPressed_) return;
  looksPressed_ = pressed;
  if (Widget* w = gameObject().GetComponent<Widget>()) {
    w->pressScale = pressed ? pressedScale : 1;
    w->pressShade = pressed ? pressedShade : 1;
  }
}

void Button::OnPointerDown(const UiPointer& p) {
  // A finger turned away here is not stored, so its later move and up find nothing and do nothing.
  if (!interactable_ || Find(p.fingerId) >= 0 || count_ >= static_cast<int>(fingers_.size())) return;
  fingers_[static_cast<size_t>(count_++)] = {p.fingerId, true};
  UpdateLook();
  if (count_ == 1) Call(onPress);
}

void Button::OnPointerMove(const UiPointer& p) {
  int i = Find(p.fingerId);
  if (i < 0) return;
  // A finger that slides off stays tracked, so sliding back brings the held look back.
  fingers_[static_cast<size_t>(i)].inside = Inside(p.position);
  UpdateLook();
}

void Button::LetGo(int index, bool click) {
  // The last finger fills the freed slot, which keeps the used slots together but not in order.
  fingers_[static_cast<size_t>(index)] = fingers_[static_cast<size_t>(count_ - 1)];
  --count_;
  UpdateLook();
  // While another finger still holds, neither release nor click runs, even if this one lifted
  // inside.
  if (count_ > 0) return;
  Call(onRelease);
  if (click) Call(onClick);
}

void Button::OnPointerUp(const UiPointer& p) {
  int i = Find(p.fingerId);
  if (i < 0) return;
  LetGo(i, interactable_ && Inside(p.position));
}

void Button::OnPointerCancel(const UiPointer& p) {
  int i = Find(p.fingerId);
  if (i >= 0) LetGo(i, false);
}

void Button::LetGoAll() {
  if (count_ == 0) return;
  count_ = 1;  // the others go quietly; the last one releases
  LetGo(0, false);
}

void Button::SetInteractable(bool on) {
  if (interactable_ == on) return;
  // Set before LetGoAll, so an onRelease that calls SetInteractable(false) again returns at once.
  interactable_ = on;
  if (!on) LetGoAll();
}

void Button::OnSubmit() {
  if (!interactable_) return;
  // The deadline must be set before UpdateLook, which reads it; no finger is down to keep the held
  // look.
  flashUntil_ = world().Service<UiSystem>().realTime() + kFlash;
  UpdateLook();
  Call(onPress);
  Call(onRelease);
  Call(onClick);
}

void Button::OnDisable() {
  flashUntil_ = -1;
  LetGoAll();
  // Needed even after LetGoAll, which returns early with no fingers down and would leave a flash
  // showing.
  UpdateLook();
}

void Button::Frame(float) {
  // UpdateLook checks the time only when called, so this call is what ends a flash.
  if (flashUntil_ >= 0 && world().Service<UiSystem>().realTime() >= flashUntil_) {
    flashUntil_ = -1;
    UpdateLook();
  }
}
