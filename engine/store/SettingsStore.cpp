/*
 * Keeps typed settings in a map and owns the slot that holds the process-wide store. The typed
 * setters go through Set, which updates the map and then hands a changed value to the virtual
 * Persist, while the getters read the map alone. OpenDefault picks the folder and installs either
 * a file store or, when there is no usable folder, a memory one.
 */
#include "engine/store/SettingsStore.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/Log.h"
#include "engine/store/SqliteSettingsStore.h"

namespace {
// The static is built on the first call, so the slot is ready even for code that runs during
// static initialisation.
std::unique_ptr<SettingsStore>& CurrentSlot() {
  static std::unique_ptr<SettingsStore> current;
  return current;
}
}  // namespace

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // Types are not converted: a key set as int 3 gives GetFloat its default, not 3.0.
  if (const int* v = std::get_if<int>(&it->second)) return *v;
  return defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (const float* v = std::get_if<float>(&it->second)) return *v;
  return defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it != values_.end())
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
  return std::string(defaultValue);
}

bool SettingsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void SettingsStore::SetInt(std::string_view key, int value) { Set(key, value); }
void SettingsStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void SettingsStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void SettingsStore::Set(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    it = values_.emplace(std::string(key), std::move(value)).first;
  } else {
    // Coins and hearts are set far more often than they change; skip the disk when nothing did.
    if (it->second == value) return;
    it->second = std::move(value);
  }
  // Runs after the map is updated, with references to the map's own key and value.
  Persist(it->first, it->second);
}

SettingsStore& SettingsStore::Current() {
  auto& slot = CurrentSlot();
  if (!slot) slot = std::make_unique<SettingsStore>();
  return *slot;
}

// The caller owns the returned store. Once it is dropped, references taken from Current() before
// the swap dangle; OpenDefault drops it at once.
std::unique_ptr<SettingsStore> SettingsStore::Install(std::unique_ptr<SettingsStore> store) {
  auto previous = std::move(CurrentSlot());
  CurrentSlot() = std::move(store);
  return previous;
}

SettingsStore& SettingsStore::OpenDefault(const std::string& dataDir) {
  std::string dir = dataDir.empty() ? DefaultDataDir() : dataDir;
  if (dir.empty()) {
    Log::Error("settings: no data folder (neither XDG_DATA_HOME nor HOME is set); progress is kept in memory only");
    Install(std::make_unique<SettingsStore>());
    return Current();
  }
  std::error_code ec;
  // A folder that already exists is not an error here.
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    Log::Error("settings: cannot create data folder " + dir + " (" + ec.message() +
               "); progress is kept in memory only");
    Install(std::make_unique<SettingsStore>());
    return Current();
  }
  std::string path = (std::filesystem::path(dir) / kFileName).string();
  // OpenOrWait returns a store even when the file fails to open, so the slot is filled either way.
  Install(SqliteSettingsStore::OpenOrWait(path));
  return Current();
}

std::string SettingsStore::DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // The base directory rules ignore a relative XDG_DATA_HOME.
  if (xdg && xdg[0] == '/') return (std::filesystem::path(xdg) / "brickleap").string();
  const char* home = std::getenv("HOME");
  // An empty HOME counts as unset; otherwise the result would be a relative path.
  if (home && home[0]) return (std::filesystem::path(home) / ".local" / "share" / "brickleap").string();
  return {};
}
