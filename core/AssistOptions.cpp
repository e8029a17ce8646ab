/*
 * Reads and writes the assists straight through the current settings store and keeps no copy, so a
 * change counts at the next read. Speeds are checked against kSpeeds both ways, so a value outside
 * the list is neither stored nor returned.
 */
#include "core/AssistOptions.h"

#include <iterator>

#include "core/ControlManager.h"
#include "engine/store/SettingsStore.h"

namespace {
constexpr const char* kSpeedKey = "assist_speed";
constexpr const char* kPitsKey = "assist_safe_pits";
constexpr const char* kHeartsKey = "assist_extra_hearts";
}  // namespace

int AssistOptions::SpeedPercent() {
  const int stored = SettingsStore::Current().GetInt(kSpeedKey, 100);
  for (int s : kSpeeds)
    if (s == stored) return s;
  return 100;
}

void AssistOptions::SetSpeedPercent(int percent) {
  for (int s : kSpeeds)
    if (s == percent) SettingsStore::Current().SetInt(kSpeedKey, percent);
}

int AssistOptions::NextSpeed(int percent) {
  constexpr int n = static_cast<int>(std::size(kSpeeds));
  // The modulo wraps the index: 80 gives 60, and 60 gives 100.
  for (int i = 0; i < n; ++i)
    if (kSpeeds[i] == percent) return kSpeeds[(i + 1) % n];
  return kSpeeds[0];
}

bool AssistOptions::SafePits() { return SettingsStore::Current().GetInt(kPitsKey, 0) != 0; }
void AssistOptions::SetSafePits(bool on) { SettingsStore::Current().SetInt(kPitsKey, on ? 1 : 0); }

bool AssistOptions::ExtraHearts() { return SettingsStore::Current().GetInt(kHeartsKey, 0) != 0; }
void AssistOptions::SetExtraHearts(bool on) {
  SettingsStore::Current().SetInt(kHeartsKey, on ? 1 : 0);
  // SetHeart adds, so only the gap is passed: 2 hearts get 3 more.
  if (on && ControlManager::GetHeart() < kAssistHearts)
    ControlManager::SetHeart(kAssistHearts - ControlManager::GetHeart());
}
