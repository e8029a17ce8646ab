#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

// Integers, floats and texts by key, with the caller's default for a key never written (or written
// with another type). This base keeps the values in memory only; SqliteSettingsStore also writes each
// one through to a file. The game reaches one process-wide store through Current().
class SettingsStore {
 public:
  SettingsStore() = default;
  virtual ~SettingsStore() = default;
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  bool HasKey(std::string_view key) const;

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  // Makes everything written so far safe on disk (a no-op in memory).
  virtual void Flush() {}
  // Where the values live, for log lines.
  virtual std::string Describe() const { return "memory"; }
  // True while what the game writes does not reach the disk (the save cannot be opened or refuses
  // writes); Flush() then tries again. A store kept in memory on purpose is not "not saving".
  virtual bool notSaving() const { return false; }

  // The store the game's static accessors use. Before any Install/OpenDefault, an in-memory one.
  static SettingsStore& Current();
  // Makes `store` the current one (tests install an in-memory store) and hands back the previous.
  static std::unique_ptr<SettingsStore> Install(std::unique_ptr<SettingsStore> store);
  // Opens the save file in `dataDir` (empty: DefaultDataDir()) and makes it current. When the folder
  // or the file cannot be used, the game goes on in memory with a log line, and the store tries the
  // file again at each Flush() (a full disk may have room later).
  static SettingsStore& OpenDefault(const std::string& dataDir);
  // $XDG_DATA_HOME/brickleap, else ~/.local/share/brickleap (empty when neither can be found).
  static std::string DefaultDataDir();
  static constexpr const char* kFileName = "progress.db";

 protected:
  using Value = std::variant<int, float, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;

  // Called after the in-memory value changed; a file store writes it here.
  virtual void Persist(const std::string& /*key*/, const Value& /*value*/) {}
  // Filled by a file store at open, before the game reads anything.
  Values& values() { return values_; }

 private:
  void Set(std::string_view key, Value value);
  Values values_;
};
