/*
 * Holds a table with a row for each action and a column for each input, and answers from it
 * whether an action is held. Bind and Load both check an input before it goes into the table and
 * keep keys and pad buttons apart, since the same number means different things in the two. Load
 * and Save move the table slot by slot under the names StoreKey builds.
 */
#include "engine/input/ControlBindings.h"

#include <SDL.h>

#include <cctype>

#include "engine/Log.h"
#include "engine/store/SettingsStore.h"
#include "engine/text/Translate.h"

namespace {

int Key(SDL_Keycode k) { return InputFrame::KeyIndex(k); }

struct Default {
  SDL_Keycode keys[ControlBindings::kKeySlots];
  int pad;
};
// In ControlAction order. C and Z are the keys the game has always had for jump and fire.
constexpr Default kDefaults[] = {
    {{SDLK_LEFT, SDLK_a}, SDL_CONTROLLER_BUTTON_DPAD_LEFT}, {{SDLK_RIGHT, SDLK_d}, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
    {{SDLK_c, SDLK_SPACE}, SDL_CONTROLLER_BUTTON_A},        {{SDLK_z, SDLK_LCTRL}, SDL_CONTROLLER_BUTTON_X},
    {{SDLK_DOWN, SDLK_s}, SDL_CONTROLLER_BUTTON_DPAD_DOWN}, {{SDLK_ESCAPE, SDLK_p}, SDL_CONTROLLER_BUTTON_START},
};
static_assert(std::size(kDefaults) == static_cast<size_t>(ControlBindings::kActionCount));

// English, translated where shown.
constexpr const char* kActionNames[] = {N_("LEFT"), N_("RIGHT"), N_("JUMP"), N_("FIRE / RUN"), N_("DOWN"), N_("PAUSE")};
// Part of the saved key names, so a changed word loses the player's binding for that action. The
// order is that of ControlAction.
constexpr const char* kStoreNames[] = {"left", "right", "jump", "fire", "down", "pause"};

// Indexed by SDL's button number. The length is also the limit in Bind and Load: buttons 0 to 20
// are accepted.
constexpr const char* kPadNames[] = {"A",         "B",          "X",           "Y",    "BACK",     "GUIDE",
                                     "START",     "LEFT STICK", "RIGHT STICK", "LB",   "RB",       "DPAD UP",
                                     "DPAD DOWN", "DPAD LEFT",  "DPAD RIGHT",  "MISC", "PADDLE 1", "PADDLE 2",
                                     "PADDLE 3",  "PADDLE 4",   "TOUCHPAD"};

std::string Upper(std::string s) {
  // toupper is undefined for negative values, which a plain char can hold.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

ControlBindings::ControlBindings() {
  for (int a = 0; a < kActionCount; ++a) {
    const Default& d = kDefaults[a];
    for (int k = 0; k < kKeySlots; ++k) slots_[a][k] = Key(d.keys[k]);
    slots_[a][kPadColumn] = d.pad;
  }
}

const ControlBindings& ControlBindings::Defaults() {
  static const ControlBindings defaults;
  return defaults;
}

bool ControlBindings::Valid(Slot s) {
  // The action's type is unsigned, so only its upper end needs a check; Count itself is refused.
  return static_cast<int>(s.action) < kActionCount && s.column >= 0 && s.column < kColumns;
}

int ControlBindings::Get(Slot s) const {
  return Valid(s) ? slots_[static_cast<size_t>(s.action)][static_cast<size_t>(s.column)] : -1;
}

bool ControlBindings::BindableKey(int keyIndex) {
  if (keyIndex < 0 || keyIndex >= InputFrame::kKeyCount) return false;
  for (SDL_Keycode k : {SDLK_F11, SDLK_LALT, SDLK_RALT, SDLK_LGUI, SDLK_RGUI, SDLK_MODE})
    if (keyIndex == Key(k)) return false;
  return true;
}

// With JUMP on C and FIRE on Z, binding Z to JUMP's first key puts C in FIRE's first key and
// returns that slot. An input of -1 is refused, so a slot cannot be emptied through here.
std::optional<ControlBindings::Slot> ControlBindings::Bind(Slot slot, int input) {
  const bool pad = slot.column == kPadColumn;
  if (!Valid(slot) || (pad ? (input < 0 || input >= static_cast<int>(std::size(kPadNames))) : !BindableKey(input))) {
    Log::Error("controls: cannot bind " + std::to_string(input) + " there");
    return std::nullopt;
  }
  int& mine = slots_[static_cast<size_t>(slot.action)][static_cast<size_t>(slot.column)];
  const int old = mine;
  std::optional<Slot> moved;
  for (int a = 0; a < kActionCount && !moved; ++a)
    for (int c = pad ? kPadColumn : 0; c < (pad ? kColumns : kKeySlots); ++c) {
      Slot other{static_cast<ControlAction>(a), c};
      // Skipping the slot itself makes binding its present input again a change of nothing.
      if (other == slot || slots_[a][c] != input) continue;
      slots_[a][c] = old;
      moved = other;
      break;
    }
  mine = input;
  return moved;
}

// The action indexes the table unchecked, so it must be a real one, not Count. Given the keys and
// buttons that went down this frame instead of those held, it tells whether the action was
// pressed.
bool ControlBindings::Held(ControlAction a, const std::bitset<InputFrame::kKeyCount>& keys, uint32_t pad) const {
  const auto& row = slots_[static_cast<size_t>(a)];
  for (int k = 0; k < kKeySlots; ++k)
    if (row[k] >= 0 && keys.test(static_cast<size_t>(row[k]))) return true;
  const int b = row[kPadColumn];
  return b >= 0 && b < 32 && ((pad >> b) & 1u);
}

// Columns count from 1 in the name: JUMP gives control_jump_key1, control_jump_key2 and
// control_jump_pad.
std::string ControlBindings::StoreKey(Slot s) {
  std::string key = "control_";
  key += Valid(s) ? kStoreNames[static_cast<int>(s.action)] : "none";
  key += s.column == kPadColumn ? std::string("_pad") : "_key" + std::to_string(s.column + 1);
  return key;
}

void ControlBindings::Load(const SettingsStore& store) {
  for (int a = 0; a < kActionCount; ++a)
    for (int c = 0; c < kColumns; ++c) {
      Slot s{static_cast<ControlAction>(a), c};
      const std::string key = StoreKey(s);
      if (!store.HasKey(key)) continue;
      // -1 is a proper value (no input), so the fallback is -2, which fails both checks below.
      const int value = store.GetInt(key, -2);
      const bool ok = value == -1 || (c == kPadColumn ? value >= 0 && value < static_cast<int>(std::size(kPadNames))
                                                      : BindableKey(value));
      if (!ok) {
        Log::Error("controls: saved " + key + " = " + std::to_string(value) + " is not an input; default kept");
        continue;
      }
      slots_[a][c] = value;
    }
  // A damaged save could bind one input twice; the later slot gives it up.
  for (int i = 0; i < kActionCount * kColumns; ++i) {
    // i counts through the table row by row. If JUMP's first key (i = 6) was saved as Z and FIRE's
    // (i = 9) was not saved and still has its default Z, FIRE's becomes -1. Empty slots skip the
    // inner loop, so they do not count as duplicates.
    int& value = slots_[i / kColumns][i % kColumns];
    for (int j = 0; j < i && value >= 0; ++j)
      if ((i % kColumns == kPadColumn) == (j % kColumns == kPadColumn) && slots_[j / kColumns][j % kColumns] == value)
        value = -1;
  }
}

void ControlBindings::Save(SettingsStore& store) const {
  // Empty slots are written as -1 too; left out, they would get their default back at the next
  // Load.
  for (int a = 0; a < kActionCount; ++a)
    for (int c = 0; c < kColumns; ++c) store.SetInt(StoreKey({static_cast<ControlAction>(a), c}), slots_[a][c]);
}

const char* ControlBindings::ActionName(ControlAction a) {
  const int i = static_cast<int>(a);
  return i >= 0 && i < kActionCount ? kActionNames[i] : "?";
}

std::string ControlBindings::KeyName(int keyIndex) {
  if (keyIndex < 0 || keyIndex >= InputFrame::kKeyCount) return "-";
  // Indices below 128 are keycodes, the rest scancodes moved up by 128: F1, scancode 58, has index
  // 186.
  const char* name = keyIndex < 128 ? SDL_GetKeyName(static_cast<SDL_Keycode>(keyIndex))
                                    : SDL_GetScancodeName(static_cast<SDL_Scancode>(keyIndex - 128));
  std::string text = name ? name : "";
  return text.empty() ? "KEY " + std::to_string(keyIndex) : Upper(text);
}

std::string ControlBindings::PadName(int button) {
  if (button < 0 || button >= static_cast<int>(std::size(kPadNames))) return "-";
  return kPadNames[button];
}
