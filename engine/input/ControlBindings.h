#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/input/InputFrame.h"

class SettingsStore;

// What the player presses for each action of play.
enum class ControlAction : uint8_t { Left, Right, Jump, Fire, Down, Pause, Count };

// The keys and gamepad buttons of each action: two keys (by InputFrame key index) and one pad button
// (SDL_GameControllerButton) per action, -1 for none. An input belongs to one slot at most: binding it
// to another slot swaps the two, so nothing is ever bound twice without the player seeing it.
class ControlBindings {
 public:
  static constexpr int kActionCount = static_cast<int>(ControlAction::Count);
  static constexpr int kKeySlots = 2;
  static constexpr int kPadColumn = kKeySlots;  // the column after the keys holds the pad button
  static constexpr int kColumns = kKeySlots + 1;

  struct Slot {
    ControlAction action;
    int column;  // 0..kKeySlots-1 keys, kPadColumn the pad button
    bool operator==(const Slot&) const = default;
  };

  ControlBindings();  // the defaults
  static const ControlBindings& Defaults();

  int Get(Slot slot) const;
  int key(ControlAction a, int column) const { return Get({a, column}); }
  int pad(ControlAction a) const { return Get({a, kPadColumn}); }

  // Puts a key (column < kKeySlots) or pad button (kPadColumn) into the slot. When another slot held it,
  // that slot takes this one's old input and is handed back. Inputs that cannot be bound (see Bindable)
  // and bad slots change nothing, with a log line.
  std::optional<Slot> Bind(Slot slot, int input);
  // Keys the window keeps for itself (fullscreen, system chords) and are never the game's.
  static bool BindableKey(int keyIndex);

  bool Held(ControlAction a, const std::bitset<InputFrame::kKeyCount>& keys, uint32_t pad) const;

  // One integer key of the settings store per slot; missing or bad values keep the default.
  void Load(const SettingsStore& store);
  void Save(SettingsStore& store) const;
  static std::string StoreKey(Slot slot);

  static const char* ActionName(ControlAction a);  // "LEFT", "JUMP", ...
  static std::string KeyName(int keyIndex);        // "LEFT", "C", "SPACE"; "-" for none
  static std::string PadName(int button);          // "A", "DPAD LEFT", "START"; "-" for none

  bool operator==(const ControlBindings&) const = default;

 private:
  static bool Valid(Slot slot);
  std::array<std::array<int, kColumns>, kActionCount> slots_{};
};
