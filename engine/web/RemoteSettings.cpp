/*
 * Keeps one JSON object of settings, loaded from a cache file by Configure and replaced as a whole
 * by a later fetch. Fetch only starts the work, from a web address or else a local file;
 * BeforeFrame picks up the result, applies it, caches a web answer and calls the listeners. Text
 * that is refused leaves the current values in place. The getters fall back to the caller's
 * default when a key is missing or holds the wrong kind of value.
 */
#include "engine/web/RemoteSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/OutsideInput.h"
#include "engine/web/WebRequest.h"

using nlohmann::json;


// Starts as an empty object, so lookups work before anything is loaded and simply find nothing.
RemoteSettings::RemoteSettings(World& world) : WorldSystem(world), values_(std::make_unique<json>(json::object())) {}

RemoteSettings::~RemoteSettings() = default;

void RemoteSettings::Configure(Source source) {
  source_ = std::move(source);
  // A fetch under way from the previous source is dropped, so its answer cannot be applied under
  // the new one.
  request_.reset();
  filePending_ = false;
  if (source_.cacheFile.empty()) return;
  std::error_code ec;
  // Having no cache yet is normal and is not logged.
  if (!std::filesystem::exists(source_.cacheFile, ec)) return;
  std::string cached, why;
  const bool read = OutsideInput::ReadFile(source_.cacheFile, source_.maxBytes, cached, why);
  if (read && Apply(cached, source_.cacheFile)) {
    // The getters see the cached values from here on, but listeners are told only when a fetch
    // ends.
    cacheUnannounced_ = true;
    return;
  }
  // Kept, it would be refused again at every start; aside, the next good fetch writes a fresh one.
  const std::string aside = source_.cacheFile + ".bad-" + std::to_string(DateTime::Now().Seconds());
  // With ec the move reports failure instead of throwing, and the outcome only changes the message
  // below.
  std::filesystem::rename(source_.cacheFile, aside, ec);
  Log::Error("remote settings: the cache " + source_.cacheFile + (read ? " is unusable" : " " + why) +
             (ec ? "; it could not be moved aside" : "; moved aside to " + aside) + ", using the shipped values");
}

void RemoteSettings::Fetch() {
  // One fetch at a time: a call during another is ignored.
  if (fetching()) return;
  // An address takes precedence; the file is read only when there is none.
  if (!source_.url.empty()) {
    Log::Info("remote settings: fetching " + source_.url);
    request_ = WebRequest::Get(source_.url, {.timeoutSeconds = source_.timeoutSeconds, .maxBytes = source_.maxBytes});
    return;
  }
  if (source_.file.empty()) {
    Log::Error("remote settings: nothing to fetch from (no address and no file)");
    return;
  }
  if (std::string why; !OutsideInput::ReadFile(source_.file, source_.maxBytes, fileText_, why)) {
    Log::Error("remote settings: " + source_.file + " " + why + "; keeping the values as they are");
    fileText_.clear();
  }
  filePending_ = true;  // taken at the next frame, like an answer from the network
}

bool RemoteSettings::fetching() const { return request_ || filePending_; }

void RemoteSettings::BeforeFrame(float) {
  bool updated = false;
  if (filePending_) {
    filePending_ = false;
    // Empty text means the read failed and was already logged. A file's text is not cached.
    updated = !fileText_.empty() && Apply(fileText_, source_.file);
    fileText_.clear();
  } else if (request_ && request_->Poll()) {
    if (request_->succeeded()) {
      updated = Apply(request_->text(), source_.url);
      // Written only after Apply accepts the text, so a refused answer never replaces a good
      // cache.
      if (updated) WriteCache(request_->text());
    } else if (request_->error() == WebError::None) {
      Log::Error("remote settings: " + source_.url + " answered with status " + std::to_string(request_->statusCode()) +
                 "; keeping the values as they are");
    }
    request_.reset();
  } else {
    // Nothing finished this frame, so cached values stay unannounced for now.
    return;
  }
  // A failed fetch still lets the listeners hear the values kept from the last run.
  if (updated || cacheUnannounced_) {
    // By now the flags and the finished request are cleared, so a listener may call Fetch again
    // straight away.
    cacheUnannounced_ = false;
    Notify();
  }
}

bool RemoteSettings::Apply(std::string_view text, std::string_view origin) {
  std::string why = "is not an object";
  json doc = OutsideInput::ParseJson(text, source_.maxBytes, why);
  // The text is parsed into a separate document, so the current values are untouched until it
  // proves to be an object. It then replaces them without merging: a key missing from the new text
  // goes back to the caller's default.
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Error("remote settings: " + std::string(origin) + " " + why + ", not a JSON object of settings; ignored");
    return false;
  }
  *values_ = std::move(doc);
  // New values get a fresh chance to be warned about.
  warned_.clear();
  return true;
}

const json* RemoteSettings::Find(std::string_view key) const {
  auto it = values_->find(key);
  // The pointer leads into the current values and must not be kept past the next Apply.
  return it == values_->end() ? nullptr : &*it;
}

bool RemoteSettings::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void RemoteSettings::WrongKind(std::string_view key, const char* wanted) const {
  std::string k(key);
  // Each key is reported once per loaded document, so a getter called every frame does not fill
  // the log.
  if (std::find(warned_.begin(), warned_.end(), k) != warned_.end()) return;
  warned_.push_back(k);
  Log::Error("remote settings: \"" + k + "\" is not " + wanted + "; using the default");
}

int RemoteSettings::GetInt(std::string_view key, int defaultValue) const {
  const json* v = Find(key);
  if (!v) return defaultValue;
  if (v->is_number()) {
    // Every int is exact as a double, so one test covers 90 and 90.0 alike.
    double d = v->get<double>();
    // The range is checked before the cast, which is undefined for values an int cannot hold. 90.0
    // gives 90; 90.5 and 3000000000 give the default.
    if (std::isfinite(d) && d == std::floor(d) && d >= std::numeric_limits<int>::min() &&
        d <= std::numeric_limits<int>::max())
      return static_cast<int>(d);
  }
  WrongKind(key, "a whole number in range");
  return defaultValue;
}

float RemoteSettings::GetFloat(std::string_view key, float defaultValue) const {
  const json* v = Find(key);
  if (!v) return defaultValue;
  if (v->is_number()) return v->get<float>();
  WrongKind(key, "a number");
  return defaultValue;
}

bool RemoteSettings::GetBool(std::string_view key, bool defaultValue) const {
  const json* v = Find(key);
  if (!v) return defaultValue;
  if (v->is_boolean()) return v->get<bool>();
  WrongKind(key, "true or false");
  return defaultValue;
}

std::string RemoteSettings::GetString(std::string_view key, std::string_view defaultValue) const {
  const json* v = Find(key);
  if (!v) return std::string(defaultValue);
  if (v->is_string()) return v->get<std::string>();
  // A nested group comes back as JSON text, so a value of [1, 2] is returned as "[1,2]" for the
  // caller to parse.
  if (v->is_array() || v->is_object()) return v->dump();
  WrongKind(key, "a text");
  return std::string(defaultValue);
}

int RemoteSettings::AddUpdatedListener(std::function<void()> listener) {
  listeners_.push_back({nextListener_, std::move(listener)});
  // Ids only count upwards, so a removed listener's id is not handed to a later one.
  return nextListener_++;
}

void RemoteSettings::RemoveUpdatedListener(int id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void RemoteSettings::Notify() {
  // A listener may add or remove listeners; this round calls the ones there were.
  std::vector<int> ids;
  for (const Listener& l : listeners_) ids.push_back(l.id);
  for (int id : ids) {
    // Looked up afresh for each call, since an earlier listener may have changed the vector. One
    // removed during this round is skipped.
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; });
    if (it == listeners_.end()) continue;
    auto call = it->call;  // the listener may remove itself
    call();
  }
}

void RemoteSettings::WriteCache(const std::string& text) const {
  if (source_.cacheFile.empty()) return;
  std::string temp = source_.cacheFile + ".tmp";
  {
    // The text goes to a temporary file first, so a failed write returns with the former cache
    // intact. The inner block closes the stream before the rename.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
      Log::Error("remote settings: cannot write the cache " + temp);
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, source_.cacheFile, ec);
  if (ec) Log::Error("remote settings: cannot replace the cache " + source_.cacheFile + ": " + ec.message());
}
