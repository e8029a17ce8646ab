/*
 * Turns SDL events and on-screen controls into one snapshot of input for each frame. HandleEvent
 * and the SetVirtual methods queue changes, though gamepads are opened and closed at once.
 * BeforeFrame drops the last frame's edges, folds the queue in order into frame_, and has Derive
 * work out the axes and named buttons. Pointer events that would hide a phase of a touch wait for
 * the next frame. Edges also gather in the step sets until AfterComponentSteps clears them. A
 * frame handed to PlayFrame replaces the live one whole.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"

namespace {

// SDL gives touches it makes from the mouse the id -1 as well, but HandleEvent drops those, so no
// finger is taken for the mouse.
constexpr int64_t kMouseDevice = -1;

// Fire2 is no action of play, so it stays where it always was: X, left alt, pad B.
constexpr SDL_Keycode kFire2Keys[] = {SDLK_x, SDLK_LALT};
constexpr int kFire2Pad = SDL_CONTROLLER_BUTTON_B;

// The action behind each named button that the player can rebind, in InputButton order (none: Fire2).
constexpr std::optional<ControlAction> kButtonActions[] = {
    ControlAction::Jump, ControlAction::Fire,  std::nullopt,         ControlAction::Down,
    ControlAction::Left, ControlAction::Right, ControlAction::Pause,
};
// Derive uses the index as a bit number in an eight-bit mask, so the table has room for eight
// entries at most.
static_assert(std::size(kButtonActions) == static_cast<size_t>(InputButton::Count));

// b must be 0 to 31; HandleEvent drops buttons above that before they are queued.
constexpr uint32_t Bit(int b) { return 1u << b; }

int AxisOfName(std::string_view name) {
  if (name == "Horizontal") return 0;
  if (name == "Vertical") return 1;
  return -1;
}

// NaN fails both comparisons and comes out unchanged, so SetVirtualAxis refuses it beforehand.
float Clamp1(float v) { return v < -1 ? -1 : (v > 1 ? 1 : v); }

// The value of largest size wins; on a tie the earlier one.
void Strongest(float& best, float candidate) {
  // -0.8 beats 0.5, while -1 after 1 changes nothing.
  if (std::fabs(candidate) > std::fabs(best)) best = candidate;
}

}  // namespace

// The reserved sizes spare allocations during play; they are not limits.
Input::Input(World& world) : WorldSystem(world), buildKind_(PlatformBuildKind()) {
  queue_.reserve(64);
  carry_.reserve(16);
  waiting_.reserve(16);
  blocked_.reserve(InputFrame::kMaxTouches);
}

Input::~Input() { ClosePads(); }

BuildKind Input::PlatformBuildKind() {
  std::string_view platform = SDL_GetPlatform();
  return platform == "Android" || platform == "iOS" ? BuildKind::Phone : BuildKind::Desktop;
}

int Input::AddPadMappings(const std::string& file) {
  // The file is optional: if it cannot be opened the result is 0 without a log line, while one
  // that opens but cannot be read is logged.
  if (SDL_RWops* probe = SDL_RWFromFile(file.c_str(), "rb")) {
    SDL_RWclose(probe);
  } else {
    return 0;
  }
  int added = SDL_GameControllerAddMappingsFromFile(file.c_str());
  if (added < 0) {
    Log::Error("gamepad mappings in " + file + " cannot be read: " + SDL_GetError());
    return 0;
  }
  Log::Info("gamepad mappings: " + std::to_string(added) + " from " + file);
  // SDL tells of a new gamepad only when it is plugged in; one already there that a mapping now fits
  // is announced here, and the input of each world opens it (a pad opened twice is skipped).
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEADDED;
    // In this event "which" is the device index, not the instance id that the other gamepad events
    // carry.
    e.cdevice.which = i;
    SDL_PushEvent(&e);
  }
  return added;
}

std::optional<BuildKind> Input::ParseBuildKind(std::string_view text) {
  if (text == "phone") return BuildKind::Phone;
  if (text == "touch") return BuildKind::TouchFirst;
  if (text == "desktop") return BuildKind::Desktop;
  return std::nullopt;
}

void Input::SetWindowToLayout(float offsetX, float offsetY, float scale) {
  // Written this way round so that NaN is refused too. The old mapping then stays, and
  // WindowToLayout never divides by zero.
  if (!(scale > 0)) {
    Log::Error("input: window scale must be above 0, got " + std::to_string(scale));
    return;
  }
  offsetX_ = offsetX;
  offsetY_ = offsetY;
  scale_ = scale;
  // The bars are alike on both sides, so the window's size follows from the mapping. A 1280 x 720
  // layout at scale 1.25 with offsetY 150 gives a height of 2 * 150 + 900 = 1200.
  windowW_ = 2 * offsetX + kLayoutWidth * scale;
  windowH_ = 2 * offsetY + kLayoutHeight * scale;
}

// With offsetY 150 and scale 1.25, window y 600 becomes layout y 360. Points on the black bars
// land outside the layout and are not clamped.
Vector2 Input::WindowToLayout(Vector2 p) const { return {(p.x - offsetX_) / scale_, (p.y - offsetY_) / scale_}; }

// The point is already in layout units here, so a change of the mapping before the next frame does
// not shift events that are waiting.
void Input::QueuePointer(Kind kind, int64_t device, int64_t finger, Vector2 layout) {
  Pending p{kind};
  p.device = device;
  p.finger = finger;
  p.x = layout.x;
  p.y = layout.y;
  Queue(p);
}

void Input::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Held keys are tracked by their down and up events, so the system's key repeat adds
      // nothing.
      if (e.key.repeat) return;
      int index = InputFrame::KeyIndex(e.key.keysym.sym);
      // A key whose symbol has no index is known by its scancode instead, placed after the first
      // 128 indices.
      if (index < 0 && e.key.keysym.scancode > 0 && e.key.keysym.scancode < 512) index = 128 + e.key.keysym.scancode;
      if (index < 0) return;
      Pending p{e.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp};
      p.code = index;
      Queue(p);
      return;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      // The buttons of a pad are bits of a 32-bit mask.
      if (e.cbutton.button >= 32) return;
      Pending p{e.type == SDL_CONTROLLERBUTTONDOWN ? Kind::PadDown : Kind::PadUp};
      p.code = e.cbutton.which;
      p.detail = e.cbutton.button;
      Queue(p);
      return;
    }
    case SDL_CONTROLLERAXISMOTION: {
      if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX && e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) return;
      Pending p{Kind::PadAxis};
      p.code = e.caxis.which;
      p.detail = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ? 0 : 1;
      // SDL's range is -32768 to 32767, so the lowest value divides to slightly under -1 and is
      // clamped.
      p.x = Clamp1(static_cast<float>(e.caxis.value) / 32767.0f);
      Queue(p);
      return;
    }
    case SDL_CONTROLLERDEVICEADDED: {
      int index = e.cdevice.which;
      // The instance id can be had without opening the device, so a pad already open is recognised
      // first. SDL counts openings, and a second one would need a second close.
      SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
      for (const Pad& pad : pads_)
        if (pad.instance == id && pad.handle) return;  // announced twice at start-up
      SDL_GameController* c = SDL_GameControllerOpen(index);
      if (!c) {
        Log::Error("gamepad " + std::to_string(index) + " cannot be opened: " + SDL_GetError());
        return;
      }
      id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
      PadOf(id).handle = c;
      const char* name = SDL_GameControllerName(c);
      Log::Info(std::string("gamepad connected: ") + (name ? name : "unnamed"));
      return;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      for (Pad& pad : pads_)
        if (pad.instance == e.cdevice.which && pad.handle) {
          // The handle goes now, but the entry stays until the queued PadRemoved is folded, so
          // that the buttons it held are seen to come up in the frame's order.
          SDL_GameControllerClose(pad.handle);
          pad.handle = nullptr;
          Log::Info("gamepad disconnected");
        }
      Pending p{Kind::PadRemoved};
      p.code = e.cdevice.which;
      Queue(p);
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // made up from the mouse, which we read itself
      Kind kind = e.type == SDL_FINGERDOWN ? Kind::PointerDown
                  : e.type == SDL_FINGERUP ? Kind::PointerUp
                                           : Kind::PointerMove;
      // Fingers come as fractions of the window; its own size is exact, the letterbox's a guess.
      float w = windowW_, h = windowH_;
      // Without a window id, or with an empty size, the size worked out from the letterbox serves.
      if (SDL_Window* window = e.tfinger.windowID ? SDL_GetWindowFromID(e.tfinger.windowID) : nullptr) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        if (ww > 0 && wh > 0) w = static_cast<float>(ww), h = static_cast<float>(wh);
      }
      QueuePointer(kind, e.tfinger.touchId, e.tfinger.fingerId, WindowToLayout({e.tfinger.x * w, e.tfinger.y * h}));
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // A mouse event SDL made from a touch would repeat the finger event that is read above. Only
      // the left button acts as a pointer.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      QueuePointer(e.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp, kMouseDevice, 0,
                   WindowToLayout({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
      return;
    case SDL_MOUSEMOTION:
      // A mouse moving with the button up is no touch.
      if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) return;
      QueuePointer(Kind::PointerMove, kMouseDevice, 0,
                   WindowToLayout({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
      return;
    case SDL_WINDOWEVENT:
      // Without a window manager focus may never move, but minimising or hiding still tells.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
          e.window.event == SDL_WINDOWEVENT_HIDDEN)
        Queue({Kind::FocusLost});
      else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Queue({Kind::FocusGained});
      return;
    case SDL_APP_WILLENTERBACKGROUND:
    // Several such events within one frame set the same flag, so the listeners hear of the loss
    // once.
    case SDL_APP_DIDENTERBACKGROUND: Queue({Kind::FocusLost}); return;
    case SDL_APP_DIDENTERFOREGROUND: Queue({Kind::FocusGained}); return;
    default: return;
  }
}

void Input::SetVirtualButton(std::string_view name, bool held) {
  auto b = InputFrame::ButtonOfName(name);
  if (!b) {
    Log::Error("input: no button named '" + std::string(name) + "'");
    return;
  }
  // The change is queued like a key's, so it takes effect at the next BeforeFrame, in order with
  // the other events.
  Pending p{Kind::VirtualButton};
  p.code = static_cast<int>(*b);
  p.x = held ? 1.0f : 0.0f;
  Queue(p);
}

void Input::SetVirtualAxis(std::string_view name, float value) {
  int axis = AxisOfName(name);
  if (axis < 0 || !std::isfinite(value)) {
    Log::Error("input: no axis named '" + std::string(name) + "' or a bad value");
    return;
  }
  Pending p{Kind::VirtualAxis};
  p.code = axis;
  p.x = Clamp1(value);
  Queue(p);
}

// Used up by the next BeforeFrame; a second call before that replaces the first.
void Input::PlayFrame(const InputFrame& frame) { played_ = frame; }

void Input::TakePresses() {
  if (taken_) return;
  taken_ = true;
  // The step's edges gather over frames; only this frame's go.
  stepKeysDown_ &= ~frame_.keysDown;
  stepPadDown_ &= ~frame_.padDown;
  stepButtonsDown_ &= static_cast<uint8_t>(~frame_.buttonsDown);
}

// An unknown name reads as 0, without a log line.
float Input::GetAxis(std::string_view name) const {
  int axis = AxisOfName(name);
  return axis == 0 ? frame_.horizontal : axis == 1 ? frame_.vertical : 0.0f;
}

int Input::gamepadCount() const {
  int n = 0;
  // Entries without a handle do not count: PadOf makes one for any instance it has not met.
  for (const Pad& pad : pads_) n += pad.handle != nullptr;
  return n;
}

int Input::AddFocusListener(std::function<void(bool)> listener) {
  // Numbers are not used again after a removal, so an old id cannot remove a newer listener.
  int id = nextListener_++;
  listeners_.push_back({id, std::move(listener)});
  return id;
}

void Input::RemoveFocusListener(int id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; }),
                   listeners_.end());
}

// Finds the pad's entry or adds an empty one. The reference holds only until pads_ next changes
// size.
Input::Pad& Input::PadOf(int32_t instance) {
  for (Pad& pad : pads_)
    if (pad.instance == instance) return pad;
  pads_.push_back({instance, nullptr, 0, {0, 0}});
  return pads_.back();
}

void Input::ClosePads() {
  for (Pad& pad : pads_)
    if (pad.handle) SDL_GameControllerClose(pad.handle);
  pads_.clear();
}

// Gives the index shared by frame_.touches and pointers_, or -1. The search goes by device and
// finger because the fingerId in a touch is our own small number, given out again later.
int Input::FindTouch(int64_t device, int64_t finger) const {
  for (int i = 0; i < frame_.touchCount; ++i) {
    const Pointer& p = pointers_[static_cast<size_t>(i)];
    if (p.device == device && p.finger == finger) return i;
  }
  return -1;
}

// Lets go of keys, pad buttons, sticks and touches when focus is lost, since their real releases
// may go to another window. The named buttons follow when Derive runs.
void Input::ReleaseEverything() {
  frame_.keysUp |= frame_.keys;
  frame_.keys.reset();
  uint32_t before = frame_.pad;
  for (Pad& pad : pads_) {
    // Each pad's own mask must go too; otherwise the next pad event would rebuild frame_.pad with
    // the old buttons in it.
    pad.buttons = 0;
    pad.axes[0] = pad.axes[1] = 0;
  }
  frame_.pad = 0;
  frame_.padUp |= before;
  for (int i = 0; i < frame_.touchCount; ++i) {
    Touch& t = frame_.touches[static_cast<size_t>(i)];
    if (t.phase != TouchPhase::Ended) t.phase = TouchPhase::Canceled;
  }
}

// Applies one event to the frame. False means it has to wait: BeforeFrame keeps it and offers it
// again first thing next frame.
bool Input::Fold(const Pending& p) {
  auto padMask = [this] {
    uint32_t m = 0;
    for (const Pad& pad : pads_) m |= pad.buttons;
    return m;
  };
  switch (p.kind) {
    case Kind::KeyDown: {
      auto i = static_cast<size_t>(p.code);
      // Both edges are kept, so a key tapped within one frame is in keysDown and keysUp though
      // keys ends without it.
      if (!frame_.keys.test(i)) {
        frame_.keys.set(i);
        frame_.keysDown.set(i);
      }
      frame_.gamepadInUse = false;
      return true;
    }
    case Kind::KeyUp: {
      auto i = static_cast<size_t>(p.code);
      if (frame_.keys.test(i)) {
        frame_.keys.reset(i);
        frame_.keysUp.set(i);
      }
      return true;
    }
    case Kind::PadDown:
    case Kind::PadUp:
    case Kind::PadRemoved: {
      uint32_t before = frame_.pad;
      if (p.kind == Kind::PadRemoved) {
        // An entry that has a handle is spared: the pad was opened again before this event was
        // folded.
        pads_.erase(std::remove_if(pads_.begin(), pads_.end(),
                                   [&](const Pad& pad) { return pad.instance == p.code && !pad.handle; }),
                    pads_.end());
      } else {
        Pad& pad = PadOf(p.code);
        if (p.kind == Kind::PadDown) {
          pad.buttons |= Bit(p.detail);
          frame_.gamepadInUse = true;
        } else {
          pad.buttons &= ~Bit(p.detail);
        }
      }
      // The frame's mask joins all pads, and edges come from the joined mask. If two pads hold A
      // and one lets go, A stays held and no release is noted.
      frame_.pad = padMask();
      frame_.padDown |= frame_.pad & ~before;
      frame_.padUp |= before & ~frame_.pad;
      return true;
    }
    case Kind::PadAxis:
      PadOf(p.code).axes[p.detail] = p.x;
      // A stick resting slightly off centre does not count as using the gamepad.
      if (std::fabs(p.x) > kStickDeadZone) frame_.gamepadInUse = true;
      return true;
    case Kind::PointerDown:
    case Kind::PointerMove:
    case Kind::PointerUp: {
      std::pair<int64_t, int64_t> source{p.device, p.finger};
      // Once one event of a pointer waits, its later ones this frame must wait too, or a move or
      // lift would overtake the event before it.
      if (std::find(blocked_.begin(), blocked_.end(), source) != blocked_.end()) return false;
      int i = FindTouch(p.device, p.finger);
      Touch* t = i >= 0 ? &frame_.touches[static_cast<size_t>(i)] : nullptr;
      bool over = t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled);
      Vector2 at{p.x, p.y};
      if (p.kind == Kind::PointerDown) {
        if (over) {  // lifted and put down again within one frame: the new touch begins next frame
          blocked_.push_back(source);
          return false;
        }
        // A second down of a touch already there is dropped, and so is a finger beyond the limit;
        // the moves and lift of such a finger then find no touch and do nothing.
        if (t || frame_.touchCount >= InputFrame::kMaxTouches) return true;
        int id = -1;
        if (p.device != kMouseDevice) {
          // The lowest number no touch of this frame carries.
          for (id = 0;; ++id) {
            bool used = false;
            for (int k = 0; k < frame_.touchCount; ++k) used |= frame_.touches[static_cast<size_t>(k)].fingerId == id;
            if (!used) break;
          }
        }
        // The same slot is filled in both arrays; FindTouch and BeforeFrame rely on the two
        // staying in step.
        auto slot = static_cast<size_t>(frame_.touchCount++);
        frame_.touches[slot] = Touch{id, TouchPhase::Began, at, {}, 0};
        pointers_[slot] = Pointer{p.device, p.finger, 0, {}, false};
        frame_.gamepadInUse = false;
        return true;
      }
      if (!t || over) return true;
      if (p.kind == Kind::PointerUp && t->phase == TouchPhase::Began) {
        // Began and ended within one frame: the end waits, so both phases are seen.
        blocked_.push_back(source);
        return false;
      }
      Pointer& ptr = pointers_[static_cast<size_t>(i)];
      if (!(at == t->position)) {
        // Several moves within a frame add up: 100 to 104 to 110 gives a delta of 10.
        ptr.frameDelta += at - t->position;
        ptr.moved = true;
        t->position = at;
      }
      // A lift can carry a last move, which is in the position and delta by now. A touch that
      // began this frame stays Began even if it moved.
      if (p.kind == Kind::PointerUp) t->phase = TouchPhase::Ended;
      else if (t->phase == TouchPhase::Stationary && ptr.moved) t->phase = TouchPhase::Moved;
      return true;
    }
    case Kind::FocusLost:
      frame_.focusLost = true;
      hasFocus_ = false;
      // Events after this one in the same frame are still folded, so a key pressed later counts
      // again.
      ReleaseEverything();
      return true;
    case Kind::FocusGained:
      frame_.focusGained = true;
      hasFocus_ = true;
      return true;
    case Kind::VirtualButton: {
      uint8_t before = virtualButtons_;
      auto bit = static_cast<uint8_t>(1u << p.code);
      virtualButtons_ = p.x != 0 ? (virtualButtons_ | bit) : (virtualButtons_ & ~bit);
      // The edges are noted apart from the state, so a virtual button pressed and let go between
      // two frames still gives a press.
      virtualDown_ |= virtualButtons_ & ~before;
      virtualUp_ |= before & ~virtualButtons_;
      return true;
    }
    case Kind::VirtualAxis: virtualAxes_[p.code] = p.x; return true;
  }
  return true;
}

// Works out the axes and named buttons from the folded keys, pads and virtual controls. It needs
// the buttons of the frame before because it overwrites frame_.buttons.
void Input::Derive(uint8_t buttonsBefore) {
  auto key = [](SDL_Keycode k, const std::bitset<InputFrame::kKeyCount>& bits) {
    return Test(bits, InputFrame::KeyIndex(k));
  };
  // The stick pushed furthest, with a round dead zone rescaled so that its edge reads 0.
  float sx = 0, sy = 0, strongest = 0;
  for (const Pad& pad : pads_) {
    // The length of both axes together is compared, not each axis, so a diagonal push counts in
    // full and two pads do not mix.
    float len = std::sqrt(pad.axes[0] * pad.axes[0] + pad.axes[1] * pad.axes[1]);
    if (len > strongest) {
      strongest = len;
      sx = pad.axes[0];
      sy = pad.axes[1];
    }
  }
  if (strongest <= kStickDeadZone) {
    sx = sy = 0;
  } else {
    // k scales the stick to its new length and keeps its direction. If the dead zone were 0.2, a
    // push of 0.6 would come out as (0.6 - 0.2) / 0.8 = 0.5. The cap stops corners, where the
    // length passes 1, from exceeding 1.
    float k = std::min(1.0f, (strongest - kStickDeadZone) / (1 - kStickDeadZone)) / strongest;
    sx *= k;
    sy *= k;
  }
  auto held = [this](ControlAction a) { return bindings_.Held(a, frame_.keys, frame_.pad) ? 1.0f : 0.0f; };
  // Keys and pad are asked apart so that opposite directions cancel within one device only: left
  // and right keys together give 0, and the pad's right can still win with 1.
  auto keysOnly = [this](ControlAction a) { return bindings_.Held(a, frame_.keys, 0) ? 1.0f : 0.0f; };
  auto padOnly = [this](ControlAction a) { return bindings_.Held(a, {}, frame_.pad) ? 1.0f : 0.0f; };
  float h = keysOnly(ControlAction::Right) - keysOnly(ControlAction::Left);
  Strongest(h, padOnly(ControlAction::Right) - padOnly(ControlAction::Left));
  Strongest(h, virtualAxes_[0]);
  Strongest(h, sx);
  // Up is no action of play (ladders only): the up arrow, W and the D-pad, against the bound down.
  float up = key(SDLK_UP, frame_.keys) || key(SDLK_w, frame_.keys) ? 1.0f : 0.0f;
  float v = up - keysOnly(ControlAction::Down);
  Strongest(v, (TestMask(frame_.pad, SDL_CONTROLLER_BUTTON_DPAD_UP) ? 1.0f : 0.0f) - padOnly(ControlAction::Down));
  Strongest(v, virtualAxes_[1]);
  Strongest(v, -sy);  // the stick's y grows downwards
  frame_.horizontal = Clamp1(h);
  frame_.vertical = Clamp1(v);

  frame_.buttons = frame_.buttonsDown = frame_.buttonsUp = 0;
  for (size_t b = 0; b < std::size(kButtonActions); ++b) {
    auto bit = static_cast<uint8_t>(1u << b);
    // Any source can hold, press or release a button; the edges below are settled over all of them
    // together.
    bool isHeld = virtualButtons_ & bit, pressed = virtualDown_ & bit, released = virtualUp_ & bit;
    if (const std::optional<ControlAction>& action = kButtonActions[b]) {
      isHeld |= held(*action) != 0;
      pressed |= bindings_.Held(*action, frame_.keysDown, frame_.padDown);
      released |= bindings_.Held(*action, frame_.keysUp, frame_.padUp);
    } else {
      for (SDL_Keycode k : kFire2Keys) {
        isHeld |= key(k, frame_.keys);
        pressed |= key(k, frame_.keysDown);
        released |= key(k, frame_.keysUp);
      }
      isHeld |= TestMask(frame_.pad, kFire2Pad);
      pressed |= TestMask(frame_.padDown, kFire2Pad);
      released |= TestMask(frame_.padUp, kFire2Pad);
    }
    bool before = buttonsBefore & bit;
    if (isHeld) frame_.buttons |= bit;
    // Tapped within one frame, a button gets both down and up without being held. A second key for
    // a button already held gives no new press, and letting go of one of the two gives no release.
    if ((pressed || isHeld) && !before) frame_.buttonsDown |= bit;
    if ((released || before) && !isHeld) frame_.buttonsUp |= bit;
  }
}

void Input::CallFocusListeners(bool lost, bool gained) {
  if (!lost && !gained) return;
  // A listener may add or remove listeners while it runs, so the walk goes over a copy. Each is
  // looked up again first, so one removed by an earlier call is not called; one added now waits
  // for the next change.
  auto snapshot = listeners_;
  auto call = [&](bool focused) {
    for (const Listener& l : snapshot)
      for (const Listener& still : listeners_)
        if (still.id == l.id) {
          l.call(focused);
          break;
        }
  };
  // Both within one frame: the one that holds now comes last.
  if (lost && gained && hasFocus_) {
    call(false);
    call(true);
  } else if (lost && gained) {
    call(true);
    call(false);
  } else {
    // Just one of the two is set here, so gained alone tells which.
    call(gained);
  }
}

void Input::BeforeFrame(float realDelta) {
  taken_ = false;
  // A played frame already holds its axes and buttons, so Derive is not run, and live events
  // waiting in the queues are dropped, not mixed in.
  if (played_) {
    frame_ = *played_;
    played_.reset();
    queue_.clear();
    carry_.clear();
    // With both flags or neither, the frame does not tell which state holds now, so it stays as it
    // was.
    if (frame_.focusLost != frame_.focusGained) hasFocus_ = frame_.focusGained;
  } else {
    // Taken before anything is folded, as the state that presses and releases are measured
    // against.
    uint8_t buttonsBefore = frame_.buttons;
    frame_.keysDown.reset();
    frame_.keysUp.reset();
    frame_.padDown = frame_.padUp = 0;
    frame_.focusLost = frame_.focusGained = false;
    virtualDown_ = virtualUp_ = 0;
    // Touches that ended go; the others rest until an event moves them.
    int kept = 0;
    for (int i = 0; i < frame_.touchCount; ++i) {
      auto from = static_cast<size_t>(i);
      TouchPhase phase = frame_.touches[from].phase;
      if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) continue;
      // kept never passes i, so moving touches down over the ended ones overwrites nothing still
      // to be read. Their order stays.
      auto to = static_cast<size_t>(kept++);
      frame_.touches[to] = frame_.touches[from];
      frame_.touches[to].phase = TouchPhase::Stationary;
      pointers_[to] = pointers_[from];
      // Time adds up over the frames a touch rests, until its next move takes it as deltaTime.
      pointers_[to].sinceSample += realDelta;
      pointers_[to].frameDelta = {};
      pointers_[to].moved = false;
    }
    frame_.touchCount = kept;

    // Events that had to wait come first, then this frame's, in the order they came.
    blocked_.clear();
    // Events that must wait again go to a second list, because carry_ is being walked; the swap
    // below then makes that list the next carry_ and keeps the storage of both.
    waiting_.clear();
    for (const Pending& p : carry_)
      if (!Fold(p)) waiting_.push_back(p);
    for (const Pending& p : queue_)
      if (!Fold(p)) waiting_.push_back(p);
    queue_.clear();
    std::swap(carry_, waiting_);

    for (int i = 0; i < frame_.touchCount; ++i) {
      Pointer& ptr = pointers_[static_cast<size_t>(i)];
      Touch& t = frame_.touches[static_cast<size_t>(i)];
      if (t.phase == TouchPhase::Began) {
        t.deltaPosition = ptr.frameDelta;  // moved within its first frame: no time to speak of
        t.deltaTime = 0;
        ptr.sinceSample = 0;
      } else if (ptr.moved) {
        t.deltaPosition = ptr.frameDelta;
        // The time since the last move, not this frame's alone: after two still frames of 16 ms, a
        // move in the third reports 48 ms.
        t.deltaTime = ptr.sinceSample;
        ptr.sinceSample = 0;
      }
    }
    Derive(buttonsBefore);
  }
  // Added to, not set, so a press from a frame with no step after it is still there for a later
  // step. Played frames count as well.
  stepKeysDown_ |= frame_.keysDown;
  stepKeysUp_ |= frame_.keysUp;
  stepPadDown_ |= frame_.padDown;
  stepPadUp_ |= frame_.padUp;
  stepButtonsDown_ |= frame_.buttonsDown;
  stepButtonsUp_ |= frame_.buttonsUp;
  CallFocusListeners(frame_.focusLost, frame_.focusGained);
}

// Clears all step edges once the steps have seen them; what is held lives in frame_ and is not
// touched.
void Input::AfterComponentSteps(float) {
  stepKeysDown_.reset();
  stepKeysUp_.reset();
  stepPadDown_ = stepPadUp_ = 0;
  stepButtonsDown_ = stepButtonsUp_ = 0;
}
