#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Limits.h"
#include "engine/WorldSystem.h"

class WebRequest;

// Tuning values that can change without a new release: a JSON object of key -> value, fetched from a
// configured address (or read from a local file), with typed reads that fall back to the caller's
// default. The last good document is kept in the data folder, so an offline start still has the
// values of the last run. Listeners hear "updated" on the main thread, at the start of a frame.
// A document that is not a JSON object is logged and ignored: the values stay as they were. A cache
// that cannot be used is moved aside, so the next start does not meet it again.
class RemoteSettings : public WorldSystem {
 public:
  static constexpr const char* kCacheFileName = "remote_settings.json";

  struct Source {
    std::string url;        // fetched when set
    std::string file;       // read instead when no url is set
    std::string cacheFile;  // read when configured, rewritten after each good fetch; empty: none
    float timeoutSeconds = 10;
    size_t maxBytes = Limits::kRemoteBytes;  // also for the cache and the file
  };

  explicit RemoteSettings(World& world);
  ~RemoteSettings() override;

  // Takes the cached document at once (without telling anyone yet: the first fetch does).
  void Configure(Source source);
  // Starts one fetch; the result arrives in a later frame. A fetch already running is kept.
  void Fetch();
  bool fetching() const;

  // Reads with the caller's default when the key is missing or holds another kind of value.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  bool GetBool(std::string_view key, bool defaultValue = false) const;
  // Text values as they are; arrays and objects as compact JSON text.
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  bool HasKey(std::string_view key) const;

  int AddUpdatedListener(std::function<void()> listener);
  void RemoveUpdatedListener(int id);

  // Replaces every value with this document's; false (log line, nothing changed) when it is not a
  // JSON object. Does not notify.
  bool Apply(std::string_view text, std::string_view origin);

  void BeforeFrame(float realDelta) override;

 private:
  const nlohmann::json* Find(std::string_view key) const;
  void WrongKind(std::string_view key, const char* wanted) const;
  void Notify();
  void WriteCache(const std::string& text) const;

  Source source_;
  std::unique_ptr<nlohmann::json> values_;  // always an object
  std::unique_ptr<WebRequest> request_;
  std::string fileText_;
  bool filePending_ = false;
  bool cacheUnannounced_ = false;  // cached values nobody has been told about
  mutable std::vector<std::string> warned_;
  struct Listener {
    int id;
    std::function<void()> call;
  };
  std::vector<Listener> listeners_;
  int nextListener_ = 1;
};
