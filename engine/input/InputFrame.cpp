/*
 * Turns keys, buttons and whole input frames into numbers and text and back. Key codes and key
 * names both end as one key index, so a key found either way tests the same bit. ToText writes a
 * frame as space-separated field=value pairs and leaves out whatever is zero; FromText starts from
 * an empty frame and fills in what it finds, so the two must agree on field names, separators and
 * number bases. Text that does not parse gives no frame at all, never a partly filled one.
 */
#include "engine/input/InputFrame.h"

#include <SDL.h>

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/Log.h"

namespace {

struct NamedKey {
  const char* name;
  SDL_Keycode key;
};
// Searched before SDL's own key names, ignoring case. It adds names such as "enter" and "back",
// and "return" and "enter" lead to the same key.
constexpr NamedKey kNamedKeys[] = {
    {"left", SDLK_LEFT},
    {"right", SDLK_RIGHT},
    {"up", SDLK_UP},
    {"down", SDLK_DOWN},
    {"space", SDLK_SPACE},
    {"return", SDLK_RETURN},
    {"enter", SDLK_RETURN},
    {"escape", SDLK_ESCAPE},
    {"tab", SDLK_TAB},
    {"backspace", SDLK_BACKSPACE},
    {"delete", SDLK_DELETE},
    {"left shift", SDLK_LSHIFT},
    {"right shift", SDLK_RSHIFT},
    {"left ctrl", SDLK_LCTRL},
    {"right ctrl", SDLK_RCTRL},
    {"left alt", SDLK_LALT},
    {"right alt", SDLK_RALT},
    {"f1", SDLK_F1},
    {"f2", SDLK_F2},
    {"f3", SDLK_F3},
    {"f4", SDLK_F4},
    {"f5", SDLK_F5},
    {"f6", SDLK_F6},
    {"f7", SDLK_F7},
    {"f8", SDLK_F8},
    {"f9", SDLK_F9},
    {"f10", SDLK_F10},
    {"f11", SDLK_F11},
    {"f12", SDLK_F12},
    {"back", SDLK_AC_BACK},
};

// A name's place here is cast straight to InputButton, so the order must be that of the enum; the
// assert below catches a missing name but not a swapped one.
constexpr const char* kButtonNames[] = {"Jump", "Fire1", "Fire2", "down", "Left", "Right", "Pause"};
static_assert(std::size(kButtonNames) == static_cast<size_t>(InputButton::Count));

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// Indexed by the number of a TouchPhase, for writing and for reading. Reordering either list
// changes the meaning of text already recorded.
constexpr char kPhaseLetters[] = {'B', 'M', 'S', 'E', 'C'};

// to_chars without a precision gives the shortest digits that read back as the same float, so a
// frame survives the trip through text exactly and still compares equal.
void AppendFloat(std::string& out, float v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

// Writes the indices of the set bits in decimal: bits 97 and 208 of the held keys become
// "k=97,208". With no bit set the field is left out.
void AppendBits(std::string& out, const char* field, const std::bitset<InputFrame::kKeyCount>& bits) {
  if (bits.none()) return;
  if (!out.empty()) out += ' ';
  out += field;
  out += '=';
  bool first = true;
  for (int i = 0; i < InputFrame::kKeyCount; ++i)
    if (bits.test(static_cast<size_t>(i))) {
      if (!first) out += ',';
      out += std::to_string(i);
      first = false;
    }
}

// Hexadecimal without a prefix, so FromText must parse these fields in base 16: mask 16 under "b"
// is written "b=10".
void AppendMask(std::string& out, const char* field, uint32_t mask) {
  if (!mask) return;
  if (!out.empty()) out += ' ';
  char buf[24];
  std::snprintf(buf, sizeof buf, "%s=%x", field, mask);
  out += buf;
}

// Splits at sep, calling each(part) until it returns false.
template <class F>
bool ForEachPart(std::string_view text, char sep, F each) {
  // Empty text has no parts, and a separator at the very end adds none, but two in a row give an
  // empty part between them.
  while (!text.empty()) {
    size_t cut = text.find(sep);
    std::string_view part = text.substr(0, cut);
    if (!each(part)) return false;
    if (cut == std::string_view::npos) break;
    text.remove_prefix(cut + 1);
  }
  return true;
}

template <class T>
bool ParseNumber(std::string_view s, T& out, int base = 10) {
  if (s.empty()) return false;
  std::from_chars_result r;
  if constexpr (std::is_floating_point_v<T>) r = std::from_chars(s.data(), s.data() + s.size(), out);
  else r = std::from_chars(s.data(), s.data() + s.size(), out, base);
  // The whole text must be used up, so "12x" is refused although it starts with a number. The
  // output may already have been written then.
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
  // from_chars also reads "inf" and "nan"; neither may get into a frame.
  if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
  return true;
}

bool ParseBits(std::string_view s, std::bitset<InputFrame::kKeyCount>& bits) {
  return ForEachPart(s, ',', [&](std::string_view p) {
    int i;
    // The range is checked first because bitset::set throws on an index outside it.
    if (!ParseNumber(p, i) || i < 0 || i >= InputFrame::kKeyCount) return false;
    bits.set(static_cast<size_t>(i));
    return true;
  });
}

// Reads id, phase letter, x, y, delta x, delta y and delta time. For example "-1,B,640,360,0,0,0"
// is the mouse pressed in the middle of the layout.
bool ParseTouch(std::string_view s, Touch& t) {
  std::string_view f[7];
  int n = 0;
  ForEachPart(s, ',', [&](std::string_view p) {
    if (n < 7) f[n] = p;
    // Counts one past the seven slots, so that a touch with too many values is told from a
    // complete one; only the first seven are stored.
    ++n;
    return n <= 7;
  });
  if (n != 7 || f[1].size() != 1) return false;
  int phase = -1;
  for (int i = 0; i < 5; ++i)
    if (f[1][0] == kPhaseLetters[i]) phase = i;
  if (phase < 0) return false;
  t.phase = static_cast<TouchPhase>(phase);
  return ParseNumber(f[0], t.fingerId) && ParseNumber(f[2], t.position.x) && ParseNumber(f[3], t.position.y) &&
         ParseNumber(f[4], t.deltaPosition.x) && ParseNumber(f[5], t.deltaPosition.y) && ParseNumber(f[6], t.deltaTime);
}

}  // namespace

int InputFrame::KeyIndex(int32_t keycode) {
  // Capital letters share the index of the small ones: 'A' (65) becomes 97.
  if (keycode >= 'A' && keycode <= 'Z') keycode += 'a' - 'A';
  if (keycode >= 0 && keycode < 128) return keycode;
  // Keys without a character carry their scancode under this mask bit. The left arrow, scancode
  // 80, gets index 128 + 80 = 208.
  if (keycode & SDLK_SCANCODE_MASK) {
    int scancode = keycode & ~SDLK_SCANCODE_MASK;
    return scancode < 512 ? 128 + scancode : -1;
  }
  // A character of another keyboard layout: the physical key that makes it.
  SDL_Scancode scancode = SDL_GetScancodeFromKey(keycode);
  return scancode != SDL_SCANCODE_UNKNOWN ? 128 + static_cast<int>(scancode) : -1;
}

int InputFrame::KeyIndexOfName(std::string_view name) {
  // Goes through unsigned char so that a byte above 127 does not turn into a negative keycode.
  if (name.size() == 1) return KeyIndex(static_cast<unsigned char>(name[0]));
  for (const auto& k : kNamedKeys)
    if (SameNoCase(name, k.name)) return KeyIndex(k.key);
  std::string text(name);
  SDL_Keycode key = SDL_GetKeyFromName(text.c_str());
  return key != SDLK_UNKNOWN ? KeyIndex(key) : -1;
}

// Unlike key names, button names must match in case: "down" is found, "Down" is not.
std::optional<InputButton> InputFrame::ButtonOfName(std::string_view name) {
  for (size_t i = 0; i < std::size(kButtonNames); ++i)
    if (name == kButtonNames[i]) return static_cast<InputButton>(i);
  return std::nullopt;
}

bool InputFrame::operator==(const InputFrame& o) const {
  if (keys != o.keys || keysDown != o.keysDown || keysUp != o.keysUp || pad != o.pad || padDown != o.padDown ||
      padUp != o.padUp || buttons != o.buttons || buttonsDown != o.buttonsDown || buttonsUp != o.buttonsUp ||
      horizontal != o.horizontal || vertical != o.vertical || touchCount != o.touchCount || focusLost != o.focusLost ||
      focusGained != o.focusGained || gamepadInUse != o.gamepadInUse)
    return false;
  // Only the first touchCount touches are compared; what older touches left in the slots behind
  // them makes no difference.
  for (int i = 0; i < touchCount; ++i)
    if (!(touches[static_cast<size_t>(i)] == o.touches[static_cast<size_t>(i)])) return false;
  return true;
}

// Only fields that differ from an empty frame are written. Key 97 held together with Left (bit 4)
// and a full push to the left reads "k=97 b=10 h=-1".
std::string InputFrame::ToText() const {
  std::string out;
  AppendBits(out, "k", keys);
  AppendBits(out, "kd", keysDown);
  AppendBits(out, "ku", keysUp);
  AppendMask(out, "p", pad);
  AppendMask(out, "pd", padDown);
  AppendMask(out, "pu", padUp);
  AppendMask(out, "b", buttons);
  AppendMask(out, "bd", buttonsDown);
  AppendMask(out, "bu", buttonsUp);
  for (auto [field, value] : {std::pair{"h", horizontal}, std::pair{"v", vertical}})
    if (value != 0) {
      if (!out.empty()) out += ' ';
      out += field;
      out += '=';
      AppendFloat(out, value);
    }
  if (touchCount > 0) {
    if (!out.empty()) out += ' ';
    out += "t=";
    // Touches are parted by ';' and their values by ','. Neither may be a space, which ends a
    // field.
    for (int i = 0; i < touchCount; ++i) {
      const Touch& t = touches[static_cast<size_t>(i)];
      if (i) out += ';';
      out += std::to_string(t.fingerId);
      out += ',';
      out += kPhaseLetters[static_cast<int>(t.phase)];
      for (float v : {t.position.x, t.position.y, t.deltaPosition.x, t.deltaPosition.y, t.deltaTime}) {
        out += ',';
        AppendFloat(out, v);
      }
    }
  }
  if (focusLost || focusGained || gamepadInUse) {
    if (!out.empty()) out += ' ';
    out += "f=";
    if (focusLost) out += 'L';
    if (focusGained) out += 'G';
    if (gamepadInUse) out += 'P';
  }
  return out;
}

std::optional<InputFrame> InputFrame::FromText(std::string_view text) {
  InputFrame f;
  // Remembers the field being read, so the log line can name the one that stopped the parse.
  std::string_view bad;
  bool ok = ForEachPart(text, ' ', [&](std::string_view field) {
    // Extra spaces between fields are let through.
    if (field.empty()) return true;
    bad = field;
    size_t eq = field.find('=');
    if (eq == std::string_view::npos) return false;
    std::string_view key = field.substr(0, eq), value = field.substr(eq + 1);
    uint32_t mask = 0;
    if (key == "k") return ParseBits(value, f.keys);
    if (key == "kd") return ParseBits(value, f.keysDown);
    if (key == "ku") return ParseBits(value, f.keysUp);
    if (key == "p") return ParseNumber(value, f.pad, 16);
    if (key == "pd") return ParseNumber(value, f.padDown, 16);
    if (key == "pu") return ParseNumber(value, f.padUp, 16);
    if (key == "b" || key == "bd" || key == "bu") {
      // Seven buttons allow masks below 1 << 7 = 128. This refuses unknown bits and makes the cast
      // to uint8_t lossless.
      if (!ParseNumber(value, mask, 16) || mask >= (1u << static_cast<int>(InputButton::Count))) return false;
      (key == "b" ? f.buttons : key == "bd" ? f.buttonsDown : f.buttonsUp) = static_cast<uint8_t>(mask);
      return true;
    }
    if (key == "h") return ParseNumber(value, f.horizontal);
    if (key == "v") return ParseNumber(value, f.vertical);
    if (key == "t") {
      // A repeated "t" field replaces the touches read before it, whereas repeated key fields add
      // their bits together.
      f.touchCount = 0;
      return ForEachPart(value, ';', [&](std::string_view t) {
        // Checked before the slot is taken, so an eleventh touch fails the frame instead of
        // writing past the array.
        if (f.touchCount >= kMaxTouches) return false;
        return ParseTouch(t, f.touches[static_cast<size_t>(f.touchCount++)]);
      });
    }
    if (key == "f") {
      for (char c : value) {
        if (c == 'L') f.focusLost = true;
        else if (c == 'G') f.focusGained = true;
        else if (c == 'P') f.gamepadInUse = true;
        else return false;
      }
      return true;
    }
    // An unknown field fails the whole line rather than being skipped.
    return false;
  });
  if (!ok) {
    Log::Error("input frame: cannot read '" + std::string(bad) + "'");
    return std::nullopt;
  }
  return f;
}
