/*
 * Turns pointer positions and left or right steps into a value from 0 to 1, and paints the bar,
 * fill and knob for it. Pointer handlers and OnNavigate go through SetValue, which clamps and then
 * reports only a real change. One finger at a time owns the drag: finger_ holds its id from
 * pointer down until up, cancel, disabling or the loss of interactability, and other fingers are
 * ignored meanwhile.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"
#include "engine/ui/UiPainter.h"

// NaN would pass through std::clamp, as its comparisons are all false, so it becomes 0 first; so
// does infinity.
void Slider::SetValueWithoutNotify(float v) { value_ = std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f); }

void Slider::SetValue(float v) {
  float before = value_;
  SetValueWithoutNotify(v);
  if (value_ != before && onChanged) {
    // Copied, so a handler that reassigns onChanged does not destroy the function it is running
    // in.
    auto call = onChanged;
    call(value_);
  }
}

void Slider::SetInteractable(bool on) {
  interactable_ = on;
  if (!on) finger_ = kNoFinger;
}

float Slider::Knob(const UiRect& box) const {
  float k = knobWidth > 0 ? knobWidth : box.height();
  return std::min(k, box.width());
}

float Slider::KnobCentre(const UiRect& box) const {
  float k = Knob(box);
  return box.x0 + k * 0.5f + value_ * (box.width() - k);
}

// The inverse of KnobCentre, not clamped. With x0 0, width 220 and a knob of 20 the centre travels
// 200, so x 110 gives (110 - 10) / 200 = 0.5. A knob as wide as the box has no travel and gives 0.
float Slider::ValueAt(const UiRect& box, float x) const {
  float k = Knob(box), travel = box.width() - k;
  return travel > 0 ? (x - box.x0 - k * 0.5f) / travel : 0.0f;
}

void Slider::OnPointerDown(const UiPointer& p) {
  if (!interactable_ || finger_ != kNoFinger) return;
  finger_ = p.fingerId;
  UiRect box = LayoutRect();
  float centre = KnobCentre(box);
  if (std::fabs(p.position.x - centre) <= Knob(box) * 0.5f) {
    grab_ = centre - p.position.x;
  } else {
    grab_ = 0;
    SetValue(ValueAt(box, p.position.x));
  }
}

void Slider::OnPointerMove(const UiPointer& p) {
  if (p.fingerId != finger_) return;
  SetValue(ValueAt(LayoutRect(), p.position.x + grab_));
}

void Slider::OnPointerUp(const UiPointer& p) {
  if (p.fingerId != finger_) return;
  // The last change is reported while isDragging() is still true.
  SetValue(ValueAt(LayoutRect(), p.position.x + grab_));
  finger_ = kNoFinger;
}

void Slider::OnPointerCancel(const UiPointer& p) {
  if (p.fingerId == finger_) finger_ = kNoFinger;
}

void Slider::OnDisable() { finger_ = kNoFinger; }

bool Slider::OnNavigate(Vector2 d) {
  if (d.x == 0) return false;
  // Whole steps, so repeated presses land on round values.
  float steps = step > 0 ? std::round(value_ / step) + (d.x > 0 ? 1 : -1) : 0;
  // With step 0.1, a press to the right at 0.34 gives round(3.4) + 1 = 4 steps, so 0.4.
  SetValue(step > 0 ? steps * step : value_);
  return true;
}

void Slider::Draw(UiPainter& painter, const UiFrame& f) {
  UiRect box = f.Rect();
  if (box.empty() || !painter.Visible(box)) return;
  float k = Knob(box);
  float barH = std::max(8.0f, box.height() * 0.42f);
  float cy = box.centre().y;
  UiRect bar{box.x0 + k * 0.25f, cy - barH * 0.5f, box.x1 - k * 0.25f, cy + barH * 0.5f};
  float knobX = KnobCentre(box);
  const int border[4] = {trackBorder, trackBorder, trackBorder, trackBorder};
  float pixel = std::fabs(f.scale.x) * (trackSprite ? trackSprite->unitsPerPixel : 1);
  auto drawBar = [&](const Sprite* s, const UiRect& r, Color c) {
    if (r.empty()) return;
    if (s) painter.DrawSliced(*s, r, border, pixel, f.Tint(c));
    else painter.Fill(r, f.Tint(c));
  };
  drawBar(trackSprite, bar, trackColor);
  // At least as long as the bar is high, so some fill shows even at 0.
  drawBar(fillSprite, {bar.x0, bar.y0, std::max(bar.x0 + barH, knobX), bar.y1}, fillColor);
  UiRect knob{knobX - k * 0.5f, box.y0, knobX + k * 0.5f, box.y1};
  if (knobSprite) painter.DrawSprite(*knobSprite, knob, f.Tint(knobColor));
  else painter.Fill(knob, f.Tint(knobColor));
}
