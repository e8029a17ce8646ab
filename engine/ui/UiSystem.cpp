/*
 * Runs the UI of a world: it routes touches, moves keyboard and gamepad focus, and draws. Hit
 * testing, focus and drawing walk the roots in the same sorted order, each object before its
 * children, so the last one visited is the one on top. BeforeFrame advances the clock, routes
 * touches, and then gives the keys to a key capture or to MoveFocus; Render draws the tree and the
 * focus frame. A touch that lands on a widget keeps a capture slot until it ends, while the others
 * are listed as uncaptured.
 */
#include "engine/ui/UiSystem.h"

#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiForm.h"
#include "engine/ui/Widget.h"

namespace {
// A touch that has not moved for this long has no speed left (no flick after resting the thumb).
constexpr double kMoveFresh = 0.1;
constexpr UiRect kLayout{0, 0, 1280, 720};
}  // namespace

UiSystem::UiSystem(World& world) : WorldSystem(world), input_(world.Service<Input>()) {
  // Made after input, so this BeforeFrame sees the touches of the same frame.
  roots_.reserve(8);
  focusables_.reserve(64);
}

UiSystem::~UiSystem() = default;

void UiSystem::Add(UiCanvas* root) {
  // Adding a root twice has no effect, so it is not drawn twice.
  if (std::find(roots_.begin(), roots_.end(), root) == roots_.end()) roots_.push_back(root);
}

void UiSystem::Remove(UiCanvas* root) { roots_.erase(std::remove(roots_.begin(), roots_.end(), root), roots_.end()); }

void UiSystem::SortRoots() {
  // An insertion sort, cheap because the list is mostly in order already. Lower sortingOrder comes
  // first and so lies underneath; equal orders go by creation. It runs again before each walk, so
  // a changed sortingOrder takes effect without notice.
  for (size_t i = 1; i < roots_.size(); ++i)
    for (size_t j = i; j > 0; --j) {
      const UiCanvas* a = roots_[j - 1];
      const UiCanvas* b = roots_[j];
      bool after = a->sortingOrder != b->sortingOrder ? a->sortingOrder > b->sortingOrder
                                                      : a->creationOrder() > b->creationOrder();
      if (!after) break;
      std::swap(roots_[j - 1], roots_[j]);
    }
}

UiTouchTarget* UiSystem::TargetOf(const GameObject& g, Component** component) {
  for (const auto& c : g.components()) {
    if (!c->isActiveAndEnabled()) continue;
    if (auto* t = dynamic_cast<UiTouchTarget*>(c.get())) {
      // Written only when a target is found, so callers start with a null of their own.
      if (component) *component = c.get();
      return t;
    }
  }
  return nullptr;
}

UiTouchTarget* UiSystem::Live(const Capture& c) {
  // The target pointer is good only while its owner lives, so captures are read through here
  // before a call. A disabled owner also counts as gone.
  Component* owner = c.owner.get();
  return owner && owner->isActiveAndEnabled() ? c.target : nullptr;
}

bool UiSystem::IsTouchCaptured(int fingerId) const {
  // A touch that ended this frame still counts, because its slot is freed at the next
  // RouteTouches.
  for (const Capture& c : captures_)
    if (c.used && c.fingerId == fingerId) return true;
  return false;
}

void UiSystem::BeforeSceneUnload() {
  // Focus and the key capture belong to the scene that is going away.
  focused_ = nullptr;
  focusVisible_ = false;
  capture_ = nullptr;
}

// ---- touches ----

void UiSystem::HitObject(Transform& t, const UiFrame& f, Widget* w, const UiRect& clip, Vector2 point, Hit& best) {
  UiRect box = f.Rect();
  if (clip.Intersect(box).Contains(point)) {
    Component* owner = nullptr;
    UiTouchTarget* target = TargetOf(t.gameObject(), &owner);
    if (target && target->AcceptsTouch()) {
      // Overwrites an earlier hit, since objects visited later are drawn on top.
      best = {owner, target};
    } else if (w && w->isActiveAndEnabled() && w->blocksTouches) {
      // A hit without a target: the touch is swallowed here instead of reaching the widgets below
      // or the game.
      best = {w, nullptr};
    }
  }
  UiRect inner = clip;
  // Children may stick out of their parent's box, so they are tested even when the point misses
  // it, unless this widget clips them.
  if (w && w->isActiveAndEnabled() && w->ClipsChildren()) inner = clip.Intersect(box);
  if (inner.empty()) return;
  for (Transform* child : t.children()) HitTree(*child, f, inner, point, best);
}

void UiSystem::HitTree(Transform& t, const UiFrame& parent, const UiRect& clip, Vector2 point, Hit& best) {
  GameObject& g = t.gameObject();
  if (!g.activeSelf()) return;
  Widget* w = g.GetComponent<Widget>();
  HitObject(t, Widget::ChildFrame(parent, t, w, false), w, clip, point, best);
}

UiSystem::Hit UiSystem::HitAt(Vector2 point) {
  SortRoots();
  Hit best;
  for (UiCanvas* root : roots_) {
    if (!root->isActiveAndEnabled()) continue;
    Widget* w = root->gameObject().GetComponent<Widget>();
    HitObject(root->transform(), Widget::RootFrame(w), w, kLayout, point, best);
  }
  return best;
}

Component* UiSystem::HitTest(Vector2 point) { return HitAt(point).component; }

UiPointer UiSystem::Pointer(const Capture& c, const Touch& t) const {
  UiPointer p;
  p.fingerId = t.fingerId;
  p.position = t.position;
  p.start = c.start;
  if (realTime_ - c.lastMove <= kMoveFresh) p.velocity = t.velocity();
  return p;
}

void UiSystem::HandOff(Capture& c, const UiPointer& p) {
  // A touch that began on a button inside a scroll view and then moved is a scroll, not a press.
  Component* owner = c.owner.get();
  // A target that wants drags itself keeps its touch.
  if (!owner || c.target->WantsDrag()) return;
  float dx = p.position.x - c.start.x, dy = p.position.y - c.start.y;
  // Compares squares, which saves the root: a move of 3 and 4 has 25 to set against the
  // threshold's square.
  if (dx * dx + dy * dy <= kDragThreshold * kDragThreshold) return;
  for (Transform* t = owner->transform().parent(); t; t = t->parent()) {
    Component* taker = nullptr;
    UiTouchTarget* target = TargetOf(t->gameObject(), &taker);
    if (!target || !target->WantsDrag() || !target->AcceptsTouch()) continue;
    // Cancelled before the touch changes hands, so the button does not take the later release for
    // a click.
    c.target->OnPointerCancel(p);
    c.owner = taker;
    c.target = target;
    UiPointer down = p;
    // The new target is told of a press at the place the finger first landed, at rest, so it
    // measures the drag from there. RouteTouches then sends it the current position as a move.
    down.position = c.start;
    down.velocity = {};
    target->OnPointerDown(down);
    return;
  }
}

void UiSystem::RouteTouches() {
  for (Capture& c : captures_) {
    // Slots of ended touches are kept until now so that IsTouchCaptured held true for the rest of
    // their last frame.
    if (c.used && c.ended) c = Capture{};
    c.seen = false;
  }
  uncapturedCount_ = 0;
  for (int i = 0; i < input_.touchCount(); ++i) {
    const Touch& t = input_.GetTouch(i);
    Capture* c = nullptr;
    for (Capture& k : captures_)
      if (k.used && k.fingerId == t.fingerId) c = &k;
    if (t.phase == TouchPhase::Began) {
      focusVisible_ = false;
      if (c) {  // its old touch never ended
        if (UiTouchTarget* old = Live(*c)) old->OnPointerCancel(Pointer(*c, t));
        *c = Capture{};
        c = nullptr;
      }
      Hit hit = HitAt(t.position);
      if (!hit.component) {
        uncaptured_[static_cast<size_t>(uncapturedCount_++)] = t;
        continue;
      }
      for (Capture& k : captures_)
        if (!k.used) {
          c = &k;
          break;
        }
      if (!c) continue;  // more fingers than touches can be
      *c = Capture{true,       false,      true,       t.fingerId, Ref<Component>(hit.target ? hit.component : nullptr),
                   hit.target, t.position, t.position, realTime_};
      // A hit without a target still fills a slot; the touch is kept from the game but no widget
      // hears of it.
      if (hit.target) hit.target->OnPointerDown(Pointer(*c, t));
      continue;
    }
    // A touch that began on no widget stays uncaptured, even if it slides over a button later.
    if (!c) {
      uncaptured_[static_cast<size_t>(uncapturedCount_++)] = t;
      continue;
    }
    c->seen = true;
    if (!(t.position == c->last)) {
      c->last = t.position;
      // Noted before Pointer is built, so a touch that moved this frame reports its speed.
      c->lastMove = realTime_;
    }
    UiPointer p = Pointer(*c, t);
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) c->ended = true;
    UiTouchTarget* target = Live(*c);
    if (!target) continue;
    switch (t.phase) {
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        HandOff(*c, p);
        // Looked up again because HandOff may have changed the target, or its cancel call may have
        // disabled the owner.
        if ((target = Live(*c))) target->OnPointerMove(p);
        break;
      case TouchPhase::Ended: target->OnPointerUp(p); break;
      case TouchPhase::Canceled: target->OnPointerCancel(p); break;
      case TouchPhase::Began: break;
    }
  }
  // A finger that vanished without an ending (played frames that skip one).
  for (Capture& c : captures_)
    if (c.used && !c.seen && !c.ended) {
      if (UiTouchTarget* target = Live(c)) {
        // Velocity is left unset, so a lost finger does not end in a flick.
        UiPointer p;
        p.fingerId = c.fingerId;
        p.position = c.last;
        p.start = c.start;
        target->OnPointerCancel(p);
      }
      c = Capture{};
    }
}

// ---- keyboard and gamepad focus ----

void UiSystem::FocusObject(Transform& t, const UiFrame& f, UiForm* form) {
  GameObject& g = t.gameObject();
  if (UiForm* own = g.GetComponent<UiForm>(); own && own->isActiveAndEnabled()) {
    // An inner form replaces the outer one for everything below it. The last active form visited
    // is the topmost.
    form = own;
    topForm_ = own;
  }
  Component* owner = nullptr;
  if (UiTouchTarget* target = TargetOf(g, &owner); target && form && target->Focusable() && target->AcceptsTouch())
    focusables_.push_back({owner, target, form, f.Rect().centre()});
  for (Transform* child : t.children()) FocusTree(*child, f, form);
}

void UiSystem::FocusTree(Transform& t, const UiFrame& parent, UiForm* form) {
  GameObject& g = t.gameObject();
  if (!g.activeSelf()) return;
  Widget* w = g.GetComponent<Widget>();
  FocusObject(t, Widget::ChildFrame(parent, t, w, false), form);
}

void UiSystem::CollectFocusables() {
  focusables_.clear();
  topForm_ = nullptr;
  SortRoots();
  for (UiCanvas* root : roots_) {
    if (!root->isActiveAndEnabled()) continue;
    Widget* w = root->gameObject().GetComponent<Widget>();
    FocusObject(root->transform(), Widget::RootFrame(w), nullptr);
  }
  // Only the topmost form's targets take focus.
  focusables_.erase(
      std::remove_if(focusables_.begin(), focusables_.end(), [this](const Focusable& f) { return f.form != topForm_; }),
      focusables_.end());
}

void UiSystem::FocusOn(const Focusable& f) {
  focused_ = f.component;
  focusVisible_ = true;
  // A target on a page out of view brings its page in.
  for (Transform* t = f.component->transform().parent(); t; t = t->parent())
    if (ScrollView* view = t->gameObject().GetComponent<ScrollView>())
      if (view->isActiveAndEnabled()) view->Reveal(f.component->transform());
}

void UiSystem::SetFocus(Component* target) {
  // Null or a component that is no touch target clears the focus. Setting one does not show the
  // frame; that waits for a key.
  if (!target || !dynamic_cast<UiTouchTarget*>(target)) {
    focused_ = nullptr;
    return;
  }
  focused_ = target;
}

bool UiSystem::ChordHeld() const {
  for (SDL_Keycode k : {SDLK_LALT, SDLK_RALT, SDLK_LCTRL, SDLK_RCTRL, SDLK_LGUI, SDLK_RGUI})
    if (input_.GetKey(k)) return true;
  return false;
}

void UiSystem::MoveFocus() {
  // A key with Alt, Ctrl or the system key held belongs to the window or the desktop, never a button.
  const bool keys = !ChordHeld();
  auto key = [this, keys](SDL_Keycode k) { return keys && input_.GetKeyDown(k); };
  auto pad = [this](SDL_GameControllerButton b) { return input_.GetJoystickButtonDown(b); };
  // The stick moves focus when it crosses half way, as a D-pad press would.
  const InputFrame& frame = input_.frame();
  // True just on the step over half way: 0.3 to 0.6 counts, 0.6 to 0.7 does not, so a held stick
  // moves focus once. The sign picks the direction.
  auto crossed = [](float now, float before, float sign) { return now * sign >= 0.5f && before * sign < 0.5f; };
  const bool stick = input_.gamepadInUse();
  const float stickX = stick ? frame.horizontal : 0, stickY = stick ? frame.vertical : 0;
  const float lastX = stickX_, lastY = stickY_;
  // Stored ahead of the returns below, so the next call compares with this one's stick.
  stickX_ = stickX;
  stickY_ = stickY;
  Vector2 dir;
  int tab = 0;
  // Layout y grows downward, so up is {0, -1}, although the stick reads positive when pushed up.
  // The first match wins, giving one step a frame.
  if (key(SDLK_LEFT) || pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT) || crossed(stickX, lastX, -1)) dir = {-1, 0};
  else if (key(SDLK_RIGHT) || pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || crossed(stickX, lastX, 1)) dir = {1, 0};
  else if (key(SDLK_UP) || pad(SDL_CONTROLLER_BUTTON_DPAD_UP) || crossed(stickY, lastY, 1)) dir = {0, -1};
  else if (key(SDLK_DOWN) || pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN) || crossed(stickY, lastY, -1)) dir = {0, 1};
  else if (key(SDLK_TAB)) tab = input_.GetKey(SDLK_LSHIFT) || input_.GetKey(SDLK_RSHIFT) ? -1 : 1;
  bool nav = dir.x != 0 || dir.y != 0 || tab != 0;
  bool submit = key(SDLK_RETURN) || key(SDLK_KP_ENTER) || key(SDLK_SPACE) || pad(SDL_CONTROLLER_BUTTON_A);
  bool back = key(SDLK_ESCAPE) || key(SDLK_AC_BACK) || pad(SDL_CONTROLLER_BUTTON_B) || pad(SDL_CONTROLLER_BUTTON_BACK);
  // Quiet frames skip the walk over the tree. While something has focus the walk goes on, so focus
  // is dropped once its target leaves the topmost form.
  if (!nav && !submit && !back && !focused_.get()) return;

  CollectFocusables();
  const Focusable* current = nullptr;
  for (const Focusable& f : focusables_)
    if (f.component == focused_.get()) current = &f;
  if (!current) focused_ = nullptr;

  if (back && topForm_ && topForm_->onBack) {
    // Takes the presses before the callback runs, so that one Escape does not also act elsewhere
    // in the same frame.
    input_.TakePresses();
    auto call = topForm_->onBack;  // it may close the form
    call();
    return;
  }
  if (!nav && !submit) return;
  if (!topForm_) return;  // no menu up: the keys are the game's
  input_.TakePresses();
  // With nothing focused, the first key just places focus; even Enter does not click yet.
  if (!current) {
    if (focusables_.empty()) return;
    const Focusable* first = &focusables_.front();
    for (const Focusable& f : focusables_)
      if (f.component == topForm_->firstFocus.get()) first = &f;
    FocusOn(*first);
    return;
  }
  if (!focusVisible_) {  // the first key after touches shows where focus is
    FocusOn(*current);
    return;
  }
  if (submit) {
    current->target->OnSubmit();
    return;
  }
  if (tab != 0) {  // Tab walks the form's targets in order, round at the ends
    const auto n = static_cast<long>(focusables_.size());
    const long at = current - focusables_.data();
    // Adding n before the second remainder keeps the index from going negative: from 0 with Shift
    // among 5 targets, -1 becomes 4.
    FocusOn(focusables_[static_cast<size_t>(((at + tab) % n + n) % n)]);
    return;
  }
  // The target is offered the direction first and may use it up by returning true.
  if (current->target->OnNavigate(dir)) return;
  // The nearest target that way, preferring ones in line.
  const Focusable* best = nullptr;
  float bestScore = 0;
  for (const Focusable& f : focusables_) {
    if (&f == current) continue;
    Vector2 d = f.centre - current->centre;
    float along = d.x * dir.x + d.y * dir.y;
    // Drops targets behind the current one or level with it.
    if (along <= 1) continue;
    float across = std::fabs(d.x * dir.y - d.y * dir.x);
    // Distance off the line counts double. Going right, a target at (100, 0) scores 100 and beats
    // a nearer one at (60, 40), which scores 60 + 80 = 140.
    float score = along + 2 * across;
    if (!best || score < bestScore) {
      best = &f;
      bestScore = score;
    }
  }
  if (best) FocusOn(*best);
}

void UiSystem::SetKeyCapture(Component* owner, std::function<bool()> capture) {
  // There is one capture at a time; a new one replaces the old. It is called each frame until it
  // returns true or its owner is gone or disabled.
  captureOwner_ = owner;
  capture_ = std::move(capture);
}

void UiSystem::BeforeFrame(float realDelta) {
  realTime_ += realDelta;
  RouteTouches();
  if (capture_) {
    Component* owner = captureOwner_.get();
    if (!owner || !owner->isActiveAndEnabled()) {
      // With the owner gone the capture is dropped, and the keys go back to focus in this same
      // frame.
      capture_ = nullptr;
    } else {
      auto capture = capture_;  // it may end itself
      if (capture()) capture_ = nullptr;
      // Presses are taken even on the frame the capture ends, so the key that ended it does not
      // also move focus or click.
      input_.TakePresses();
      return;
    }
  }
  MoveFocus();
}

// ---- drawing ----

void UiSystem::DrawObject(Transform& t, const UiFrame& f, Widget* w) {
  // Opacity multiplies down the hierarchy, so the children of an invisible object are invisible
  // too and the whole branch is skipped.
  if (f.alpha <= 0.002f) return;
  bool live = w && w->isActiveAndEnabled();
  // Drawn before its own clip is pushed. A disabled widget neither draws nor clips, but its
  // children are still visited.
  if (live) w->Draw(painter_, f);
  bool clip = live && w->ClipsChildren();
  if (clip) painter_.PushClip(f.Rect());
  for (Transform* child : t.children()) DrawTree(*child, f);
  if (clip) painter_.PopClip();
}

void UiSystem::DrawTree(Transform& t, const UiFrame& parent) {
  GameObject& g = t.gameObject();
  if (!g.activeSelf()) return;
  Widget* w = g.GetComponent<Widget>();
  DrawObject(t, Widget::ChildFrame(parent, t, w, true), w);
}

void UiSystem::DrawFocus() {
  Component* c = focused_.get();
  if (!focusVisible_ || !c || !c->gameObject().activeInHierarchy()) return;
  UiRect box;
  if (Widget* w = c->gameObject().GetComponent<Widget>()) box = w->LayoutRect();
  else return;
  // Steady, so a still screen (a paused game) stays still and costs nothing to draw again.
  painter_.Outline(box.Inset(-13), 4, {30, 18, 44, 220});
  // The dark frame covers 13 to 9 units outside the box and this one 9 to 3, so the two touch and
  // leave a gap of 3 around the widget.
  painter_.Outline(box.Inset(-9), 6, {255, 228, 48, 255});
}

void UiSystem::Render(Canvas& canvas) {
  painter_.Begin(canvas);
  SortRoots();
  for (UiCanvas* root : roots_) {
    if (!root->isActiveAndEnabled()) continue;
    Widget* w = root->gameObject().GetComponent<Widget>();
    DrawObject(root->transform(), Widget::RootFrame(w), w);
  }
  // Comes after the roots, with their clips popped, so the frame lies on top and a scroll view
  // does not cut it.
  DrawFocus();
  painter_.End();
}
