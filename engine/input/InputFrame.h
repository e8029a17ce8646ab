#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/Touch.h"

// The named buttons of the game, in the order of InputFrame's button bits.
enum class InputButton : uint8_t { Jump, Fire1, Fire2, Down, Left, Right, Pause, Count };

// Everything the game can ask of the controls in one frame. Small, comparable and written as one text
// line, so that replays can record and play it back frame by frame.
struct InputFrame {
  // Keys by index: keycodes below 128 as they are, the others by scancode from 128 on.
  static constexpr int kKeyCount = 128 + 512;
  static constexpr int kMaxTouches = 10;

  std::bitset<kKeyCount> keys, keysDown, keysUp;
  uint32_t pad = 0, padDown = 0, padUp = 0;             // gamepad buttons (SDL_GameControllerButton bits), all pads
  uint8_t buttons = 0, buttonsDown = 0, buttonsUp = 0;  // InputButton bits
  float horizontal = 0, vertical = 0;                   // -1..1, vertical up
  std::array<Touch, kMaxTouches> touches{};
  int touchCount = 0;
  bool focusLost = false, focusGained = false, gamepadInUse = false;

  // Key index of a keycode, or -1 for none.
  static int KeyIndex(int32_t keycode);
  // Key index of a key name ("c", "left", "space", "left shift", "f1", ...), or -1.
  static int KeyIndexOfName(std::string_view name);
  static std::optional<InputButton> ButtonOfName(std::string_view name);

  bool operator==(const InputFrame& o) const;
  // An empty text for a frame with nothing in it.
  std::string ToText() const;
  // Nothing (with a log line) for text that is not a frame.
  static std::optional<InputFrame> FromText(std::string_view text);
};
