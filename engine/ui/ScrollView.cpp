/*
 * Scrolls a content transform along one axis and settles it with a page in the middle of the view.
 * A finger drags the content directly, and letting go picks a page and hands it to CenterOnPage,
 * which moves there at once or by a tween. Pages are the active children of the content, so an
 * index changes meaning when a child is switched on or off. Only one finger and one tween drive
 * the content at a time.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"

Transform* ScrollView::content() const {
  if (GameObject* g = content_.get()) return &g->transform();
  // Without content set, or once it is gone, the first child stands in.
  return transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
}

void ScrollView::SetContent(Transform* c) { content_ = c ? &c->gameObject() : nullptr; }

int ScrollView::pageCount() const {
  Transform* c = content();
  if (!c) return 0;
  int n = 0;
  for (Transform* child : c->children()) n += child->gameObject().activeSelf();
  return n;
}

Transform* ScrollView::Page(int index) const {
  Transform* c = content();
  if (!c || index < 0) return nullptr;
  for (Transform* child : c->children())
    if (child->gameObject().activeSelf() && index-- == 0) return child;
  return nullptr;
}

float ScrollView::ScaleAlong() const {
  float s = std::fabs(Along(LayoutFrame().scale));
  // A scale near zero counts as 1, so callers can divide by it.
  return s > 1e-6f ? s : 1.0f;
}

float ScrollView::ContentAt() const {
  Transform* c = content();
  return c ? Along(c->localPosition().xy()) : 0.0f;
}

void ScrollView::MoveContent(float along) {
  Transform* c = content();
  if (!c) return;
  Vector3 p = c->localPosition();
  (horizontal ? p.x : p.y) = along;
  c->setLocalPosition(p);
}

float ScrollView::RestingPlace(int page) const {
  Transform* p = Page(page);
  if (!p) return ContentAt();
  float middle = Along(LayoutRect().centre());
  float centre = Along(Widget::FrameOf(*p).Rect().centre());
  // The gap is divided by the scale to get local units: with the content at -50, the view's middle
  // at 300, the page's at 500 and a scale of 2, the result is -150.
  return ContentAt() + (middle - centre) / ScaleAlong();
}

int ScrollView::currentPage() const {
  float middle = Along(LayoutRect().centre());
  int best = 0, n = pageCount();
  float bestDistance = 0;
  for (int i = 0; i < n; ++i) {
    // A page exactly as near as an earlier one does not replace it, so ties go to the lower index.
    float d = std::fabs(Along(Widget::FrameOf(*Page(i)).Rect().centre()) - middle);
    if (i == 0 || d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

int ScrollView::PageHolding(const Transform& t) const {
  int n = pageCount();
  for (int i = 0; i < n; ++i) {
    Transform* p = Page(i);
    if (&t == p || t.IsChildOf(*p)) return i;
  }
  return -1;
}

void ScrollView::CenterOnPage(int page, bool animate) {
  int n = pageCount();
  if (n == 0) return;
  page = std::clamp(page, 0, n - 1);
  target_ = page;
  // The old tween has to stop first, or two would pull the content to different places.
  world().tweens().Cancel(tween_);
  tween_ = 0;
  float to = RestingPlace(page);
  Transform* c = content();
  if (!animate || snapDuration <= 0) {
    MoveContent(to);
    if (onCentered) onCentered(page);
    return;
  }
  Vector3 end = c->localPosition();
  (horizontal ? end.x : end.y) = to;
  // The view may be gone when the tween ends, so the callback holds a Ref and checks it.
  Ref<ScrollView> self(this);
  TweenOptions o;
  o.ease = Ease::OutCubic;
  o.clock = Clock::Real;  // pages turn while the game clock is stopped
  o.onFinished = [self, page] {
    if (ScrollView* v = self.get()) {
      v->tween_ = 0;
      if (v->onCentered) v->onCentered(page);
    }
  };
  tween_ = world().tweens().LocalPosition(c->gameObject(), end, snapDuration, std::move(o));
}

void ScrollView::CenterOn(const Transform& t, bool animate) {
  int page = PageHolding(t);
  if (page >= 0) CenterOnPage(page, animate);
}

void ScrollView::Reveal(const Transform& t) {
  int page = PageHolding(t);
  // Compared with the page being moved to, not the one in view, so repeated calls do not restart
  // the tween.
  if (page >= 0 && page != target_) CenterOnPage(page, true);
}

void ScrollView::OnPointerDown(const UiPointer& p) {
  if (finger_ != kNoFinger || pageCount() == 0) return;
  // Stops a page turn under way, which would otherwise fight the finger.
  world().tweens().Cancel(tween_);
  tween_ = 0;
  finger_ = p.fingerId;
  grabAt_ = p.position;
  grabContent_ = ContentAt();
  startPage_ = currentPage();
}

void ScrollView::OnPointerMove(const UiPointer& p) {
  if (p.fingerId != finger_) return;
  float at = grabContent_ + Along(p.position - grabAt_) / ScaleAlong();
  // Past the ends the content follows only part of the way.
  float first = RestingPlace(0), last = RestingPlace(pageCount() - 1);
  float lo = std::min(first, last), hi = std::max(first, last);
  // With an elasticity of 0.5, a drag 40 past the end moves the content 20 past it.
  if (at > hi) at = hi + (at - hi) * elasticity;
  if (at < lo) at = lo + (at - lo) * elasticity;
  MoveContent(at);
}

void ScrollView::OnPointerUp(const UiPointer& p) {
  if (p.fingerId != finger_) return;
  // Applies the last position first, so the nearest page is judged from where the finger lifted.
  OnPointerMove(p);
  finger_ = kNoFinger;
  int page = currentPage();
  float speed = Along(p.velocity);
  // Content moving towards lower coordinates brings in the pages after.
  if (speed < -flickSpeed && page <= startPage_) page = startPage_ + 1;
  else if (speed > flickSpeed && page >= startPage_) page = startPage_ - 1;
  // A flick at either end can ask for page -1 or one past the last; CenterOnPage clamps it.
  CenterOnPage(page, true);
}

void ScrollView::OnPointerCancel(const UiPointer& p) {
  if (p.fingerId != finger_) return;
  finger_ = kNoFinger;
  CenterOnPage(currentPage(), true);
}

// A finger kept here would make OnPointerDown refuse all later ones.
void ScrollView::OnDisable() { finger_ = kNoFinger; }
