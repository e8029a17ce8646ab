#pragma once
#include <memory>
#include <set>
#include <string>

#include "engine/store/SettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;

// The settings on an SQLite file, one row per key. Every write is its own transaction in WAL mode, so
// a killed process loses nothing already written. A file that cannot be read is renamed aside
// ("<file>.damaged-<seconds>") and a fresh one started; a write the disk refuses keeps the value in
// memory and is tried again at the next write or Flush().
class SqliteSettingsStore : public SettingsStore {
 public:
  // Null (with a log line) when no usable file can be made at `path`.
  static std::unique_ptr<SqliteSettingsStore> Open(const std::string& path);
  // The same, but when the file cannot be made yet the store keeps everything in memory and opens it
  // at a later Flush(), keeping what the game wrote meanwhile over what the file holds.
  static std::unique_ptr<SqliteSettingsStore> OpenOrWait(const std::string& path);
  ~SqliteSettingsStore() override;

  void Flush() override;
  std::string Describe() const override { return path_; }
  bool notSaving() const override { return !db_ || !unsaved_.empty(); }
  const std::string& path() const { return path_; }
  // Values held in memory only because the disk refused them.
  size_t UnsavedCount() const { return unsaved_.size(); }

 protected:
  void Persist(const std::string& key, const Value& value) override;

 private:
  enum class OpenResult { Ok, Damaged, Failed };
  explicit SqliteSettingsStore(std::string path) : path_(std::move(path)) {}
  OpenResult OpenFile(std::string& why);
  bool OpenOrSetAside(bool logFailure);
  void TryOpenAgain();
  OpenResult Load(std::string& why);
  void Close();
  bool Write(const std::string& key, const Value& value);
  void RetryUnsaved();
  static std::string SetAside(const std::string& path);

  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  std::set<std::string> unsaved_;  // ordered, so retries go in the same order every run
  bool failing_ = false;           // logged once per run of refused writes
};
