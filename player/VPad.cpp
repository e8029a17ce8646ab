#include "player/VPad.h"

#include "engine/World.h"
#include "engine/input/Input.h"

namespace {
constexpr float kHalf = Input::kLayoutWidth / 2;  // the screen's halves, as whole layout units

// The first touch in the given half, or -1.
int FirstTouchIn(const Input& in, bool left) {
  for (int i = 0; i < in.touchCount(); ++i)
    if ((in.GetTouch(i).position.x < kHalf) == left) return i;
  return -1;
}
// A touch in the half whose last movement went that way faster than the flick speed.
bool FlickIn(const Input& in, bool left, float sign) {
  for (int i = 0; i < in.touchCount(); ++i) {
    const Touch& t = in.GetTouch(i);
    if ((t.position.x < kHalf) != left || t.deltaTime <= 0) continue;
    if (t.velocity().y * sign > VPad::kFlickSpeed) return true;
  }
  return false;
}
}  // namespace

Input* VPad::Pad() {
  World* w = World::Current();
  return w ? &w->Service<Input>() : nullptr;
}

bool VPad::Phone(const Input& in) { return in.buildKind() == BuildKind::Phone; }

void VPad::SetUp() {
  // Multi-touch is always on in our input; there is no gyroscope to start.
  IsPadRight = IsPadLeft = IsPadUp = IsPadDown = false;
}

void VPad::Refresh() {
  float h = GetAxis("Horizontal"), v = GetAxis("Vertical");
  IsPadRight = h >= 0.8f && _fHorXPrev < 0.8f;
  IsPadLeft = h <= -0.8f && _fHorXPrev > -0.8f;
  IsPadUp = v >= 0.8f && _fHorYPrev < 0.8f;
  IsPadDown = v <= -0.8f && _fHorYPrev > -0.8f;
  _fHorXPrev = h;
  _fHorYPrev = v;
}

float VPad::GetAxis(std::string_view name) {
  Input* in = Pad();
  if (!in) return 0;
  if (Phone(*in) && name == "Horizontal") return 0;
  return in->GetAxis(name);
}

bool VPad::IsActionDrop() {
  Input* in = Pad();
  if (!in) return false;
  // Screen y grows downwards, so a downward flick has a positive speed.
  if (Phone(*in) && FlickIn(*in, false, 1)) return true;
  return (in->GetButton("down") || in->GetAxis("Vertical") < -0.5f) && IsActionJumpDown();
}

bool VPad::IsActionJumpDown() {
  Input* in = Pad();
  if (!in) return false;
  if (Phone(*in)) {
    int i = FirstTouchIn(*in, true);
    if (i >= 0) return in->GetTouch(i).phase == TouchPhase::Began;
  }
  return in->GetButtonDown("Jump");
}

bool VPad::IsActionJump() {
  Input* in = Pad();
  if (!in) return false;
  if (Phone(*in) && FirstTouchIn(*in, true) >= 0) return true;
  return in->GetButton("Jump");
}

bool VPad::IsActionJumpUp() {
  Input* in = Pad();
  if (!in) return false;
  if (Phone(*in)) {
    int i = FirstTouchIn(*in, true);
    if (i >= 0) return in->GetTouch(i).phase == TouchPhase::Ended;
  }
  return in->GetButtonUp("Jump");
}

bool VPad::IsActionAttack() {
  Input* in = Pad();
  if (!in) return false;
  if (Phone(*in))
    for (int i = 0; i < in->touchCount(); ++i)
      if (in->GetTouch(i).position.x >= kHalf && in->GetTouch(i).phase == TouchPhase::Began) return true;
  return in->GetButtonDown("Fire1");
}

bool VPad::IsActionUse() {
  Input* in = Pad();
  if (!in) return false;
  if (Phone(*in) && FlickIn(*in, false, -1)) return true;
  return in->GetButtonDown("Fire2");
}
