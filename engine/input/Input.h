#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Vec.h"
#include "engine/WorldSystem.h"
#include "engine/input/ControlBindings.h"
#include "engine/input/InputFrame.h"

union SDL_Event;
struct _SDL_GameController;

// How the game is played on this machine: phones and touch-first builds show the on-screen controls.
enum class BuildKind { Phone, TouchFirst, Desktop };

// The player's hands, one frame at a time. The main loop hands every SDL event to HandleEvent before
// World::Tick; the events wait in a queue and are folded into this frame's state when the frame starts
// (BeforeFrame), so "went down", "held" and "went up" are per frame and a press and release within one
// frame still report both edges. Touch positions are on the 1280x720 layout, origin top-left, y down;
// the mouse's left button is a touch with id -1.
//
// Physics steps are cut from the game clock, so a frame may run no step or several. Code that runs in
// Step asks the ...ThisStep queries instead: an edge stays up until the next step has seen it, once.
class Input : public WorldSystem {
 public:
  static constexpr float kLayoutWidth = 1280, kLayoutHeight = 720;
  static constexpr float kStickDeadZone = 0.2f;

  explicit Input(World& world);
  ~Input() override;

  void HandleEvent(const SDL_Event& event);
  // Window pixels (SDL's window coordinates) map to the layout as (window - offset) / scale. Touch
  // events come as fractions of their window; without one, the window is taken to be the centred
  // letterbox's size.
  void SetWindowToLayout(float offsetX, float offsetY, float scale);
  Vector2 WindowToLayout(Vector2 windowPixels) const;

  // Keys by SDL keycode or by name ("c", "z", "left", "space", "left shift", "f1", ...).
  bool GetKey(int32_t keycode) const { return Test(frame_.keys, InputFrame::KeyIndex(keycode)); }
  bool GetKeyDown(int32_t keycode) const { return !taken_ && Test(frame_.keysDown, InputFrame::KeyIndex(keycode)); }
  bool GetKeyUp(int32_t keycode) const { return Test(frame_.keysUp, InputFrame::KeyIndex(keycode)); }
  bool GetKey(std::string_view name) const { return Test(frame_.keys, InputFrame::KeyIndexOfName(name)); }
  bool GetKeyDown(std::string_view name) const {
    return !taken_ && Test(frame_.keysDown, InputFrame::KeyIndexOfName(name));
  }
  bool GetKeyUp(std::string_view name) const { return Test(frame_.keysUp, InputFrame::KeyIndexOfName(name)); }
  bool GetKeyDownThisStep(int32_t keycode) const { return Test(stepKeysDown_, InputFrame::KeyIndex(keycode)); }
  bool GetKeyUpThisStep(int32_t keycode) const { return Test(stepKeysUp_, InputFrame::KeyIndex(keycode)); }

  // Buttons of play, on the player's bindings (defaults): "Jump" (C, space, pad A), "Fire1" (Z, left
  // ctrl, pad X), "down" (down arrow, S, D-pad down), "Left", "Right" (arrows, A/D, D-pad) and "Pause"
  // (Escape, P, pad Start); and "Fire2" (X, left alt, pad B), which is not rebound. An unknown name is
  // never pressed.
  bool GetButton(std::string_view name) const { return TestButton(frame_.buttons, name); }
  bool GetButtonDown(std::string_view name) const { return !taken_ && TestButton(frame_.buttonsDown, name); }
  bool GetButtonUp(std::string_view name) const { return TestButton(frame_.buttonsUp, name); }
  bool GetButtonDownThisStep(std::string_view name) const { return TestButton(stepButtonsDown_, name); }
  bool GetButtonUpThisStep(std::string_view name) const { return TestButton(stepButtonsUp_, name); }
  // "Horizontal" (right +) and "Vertical" (up +): keys, D-pad, left stick and the scripted axis; the
  // strongest wins. Unknown names read 0.
  float GetAxis(std::string_view name) const;
  // Gamepad buttons by SDL_GameControllerButton number; 0 is A.
  bool GetJoystickButton(int button) const { return TestMask(frame_.pad, button); }
  bool GetJoystickButtonDown(int button) const { return !taken_ && TestMask(frame_.padDown, button); }
  bool GetJoystickButtonUp(int button) const { return TestMask(frame_.padUp, button); }
  bool GetJoystickButtonDownThisStep(int button) const { return TestMask(stepPadDown_, button); }
  bool gamepadInUse() const { return frame_.gamepadInUse; }
  int gamepadCount() const;

  // The UI used this frame's presses (a menu key, a click by Enter): from here on nobody else sees them
  // go down, this frame or in the next step. The frame itself, as replays record it, keeps them.
  void TakePresses();
  bool pressesTaken() const { return taken_; }

  // The player's keys and pad buttons for play; the defaults until the saved ones are put in.
  const ControlBindings& bindings() const { return bindings_; }
  void SetBindings(const ControlBindings& bindings) { bindings_ = bindings; }

  int touchCount() const { return frame_.touchCount; }
  const Touch& GetTouch(int i) const { return frame_.touches.at(static_cast<size_t>(i)); }

  // Focus went away (window focus, the window minimised or hidden, the app sent to the background) or
  // came back in this frame.
  bool focusLost() const { return frame_.focusLost; }
  bool focusGained() const { return frame_.focusGained; }
  bool hasFocus() const { return hasFocus_; }
  // Called when the frame starts, with false when focus went and true when it came back.
  int AddFocusListener(std::function<void(bool hasFocus)> listener);
  void RemoveFocusListener(int id);

  BuildKind buildKind() const { return buildKind_; }
  void SetBuildKind(BuildKind kind) { buildKind_ = kind; }
  bool isTouchDevice() const { return buildKind_ != BuildKind::Desktop; }
  static BuildKind PlatformBuildKind();
  // Adds SDL game-controller mappings (one per line, as SDL_GAMECONTROLLERCONFIG takes them) from a
  // file, so pads SDL does not know play too; a pad they fit comes in as connected. A missing file is
  // nothing; a bad one gets a log line. The number of mappings added.
  static int AddPadMappings(const std::string& file);
  // "phone", "touch" or "desktop".
  static std::optional<BuildKind> ParseBuildKind(std::string_view text);

  // Scripted controls (tests, bots): queued like events, so a set and a clear before the next frame
  // make a tap. An unknown name gets a log line.
  void SetVirtualButton(std::string_view name, bool held);
  void SetVirtualAxis(std::string_view name, float value);

  // The state of this frame, as replays record it; PlayFrame makes the next frame exactly that one,
  // and devices are ignored while frames are played.
  const InputFrame& frame() const { return frame_; }
  void PlayFrame(const InputFrame& frame);

  void BeforeFrame(float realDelta) override;
  void AfterComponentSteps(float dt) override;
  void RunStarted() override { AfterComponentSteps(0); }

 private:
  enum class Kind : uint8_t {
    KeyDown,
    KeyUp,
    PadDown,
    PadUp,
    PadAxis,
    PadRemoved,
    PointerDown,
    PointerMove,
    PointerUp,
    FocusLost,
    FocusGained,
    VirtualButton,
    VirtualAxis
  };
  struct Pending {
    Kind kind;
    int32_t code = 0;                // key index, pad instance, button or axis number
    int32_t detail = 0;              // pad button or axis
    int64_t device = 0, finger = 0;  // pointer source; the mouse is device -1
    float x = 0, y = 0;
  };
  struct Pad {
    int32_t instance;
    _SDL_GameController* handle;
    uint32_t buttons;
    float axes[2];  // left stick x, y (SDL: y down)
  };
  struct Pointer {
    int64_t device, finger;
    float sinceSample;   // seconds since its position last changed
    Vector2 frameDelta;  // moved this frame
    bool moved;
  };

  static bool Test(const std::bitset<InputFrame::kKeyCount>& bits, int i) {
    return i >= 0 && bits.test(static_cast<size_t>(i));
  }
  static bool TestMask(uint32_t mask, int bit) { return bit >= 0 && bit < 32 && ((mask >> bit) & 1u); }
  static bool TestButton(uint8_t mask, std::string_view name) {
    auto b = InputFrame::ButtonOfName(name);
    return b && ((mask >> static_cast<int>(*b)) & 1u);
  }
  void Queue(const Pending& p) { queue_.push_back(p); }
  void QueuePointer(Kind kind, int64_t device, int64_t finger, Vector2 layout);
  Pad& PadOf(int32_t instance);
  void ClosePads();
  // Folds one event; false when it must wait for the next frame (a touch that ends where it began).
  bool Fold(const Pending& p);
  void ReleaseEverything();
  int FindTouch(int64_t device, int64_t finger) const;
  void Derive(uint8_t buttonsBefore);
  void CallFocusListeners(bool lost, bool gained);

  InputFrame frame_;
  std::array<Pointer, InputFrame::kMaxTouches> pointers_{};  // beside frame_.touches
  std::vector<Pending> queue_, carry_, waiting_;
  std::vector<std::pair<int64_t, int64_t>> blocked_;  // pointer sources whose events wait this frame
  std::vector<Pad> pads_;
  std::bitset<InputFrame::kKeyCount> stepKeysDown_, stepKeysUp_;
  uint32_t stepPadDown_ = 0, stepPadUp_ = 0;
  uint8_t stepButtonsDown_ = 0, stepButtonsUp_ = 0;
  uint8_t virtualButtons_ = 0, virtualDown_ = 0, virtualUp_ = 0;
  float virtualAxes_[2] = {0, 0};
  std::optional<InputFrame> played_;
  struct Listener {
    int id;
    std::function<void(bool)> call;
  };
  std::vector<Listener> listeners_;
  int nextListener_ = 1;
  float offsetX_ = 0, offsetY_ = 0, scale_ = 1;
  float windowW_ = kLayoutWidth, windowH_ = kLayoutHeight;
  BuildKind buildKind_;
  ControlBindings bindings_;
  bool hasFocus_ = true;
  bool taken_ = false;
};
