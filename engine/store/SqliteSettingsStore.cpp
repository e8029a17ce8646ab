/*
 * Backs the in-memory settings with an SQLite file. Opening checks the file and loads its rows
 * into values(); after that each changed value is written at once through one prepared statement.
 * A damaged file is renamed and a fresh one started. Keys whose write was refused, or that changed
 * while no file was open, wait in unsaved_ and are retried after a later successful write or at
 * Flush, which also reopens a file that could not be opened.
 */
#include "engine/store/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/platform/SaveFiles.h"

namespace {
// Only a file that is not a database, or one we cannot read as ours, is set aside; a busy or
// read-only file is left alone for whoever holds it.
bool IsDamage(int rc) {
  // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
  // 0xff is 11, SQLITE_CORRUPT.
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// SQLite integers have 64 bits. Saturating turns 3000000000 into 2147483647, where a plain cast
// would give a negative number.
int ClampToInt(sqlite3_int64 v) {
  if (v < INT_MIN) return INT_MIN;
  if (v > INT_MAX) return INT_MAX;
  return static_cast<int>(v);
}
}  // namespace

// Gives null on failure, unlike OpenOrWait, which hands back a store without a file that Flush can
// open later.
std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::Open(const std::string& path) {
  std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore(path));
  if (!store->OpenOrSetAside(true)) return nullptr;
  return store;
}

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::OpenOrWait(const std::string& path) {
  std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore(path));
  if (!store->OpenOrSetAside(true))
    Log::Error("settings: progress is kept in memory only until " + path + " can be opened");
  return store;
}

// Tries once more with a fresh file after damage, but not a third time. Whenever it returns false
// the connection is closed and db_ is null, which Persist and Flush take as the sign that there is
// no file.
bool SqliteSettingsStore::OpenOrSetAside(bool logFailure) {
  std::string why;
  OpenResult result = OpenFile(why);
  if (result == OpenResult::Damaged) {
    // Lets go of the file before it is renamed, and of the handle before the second OpenFile
    // overwrites db_.
    Close();
    std::string aside = SetAside(path_);
    if (aside.empty()) {
      if (logFailure) Log::Error("settings: " + path_ + " is damaged (" + why + ") and could not be moved aside");
      return false;
    }
    Log::Error("settings: " + path_ + " is damaged (" + why + "); kept as " + aside + ", starting from defaults");
    // Load may have read some rows before it met the damage; they must not mix with the defaults.
    values().clear();
    result = OpenFile(why);
  }
  if (result != OpenResult::Ok) {
    Close();
    if (logFailure) Log::Error("settings: cannot open " + path_ + " (" + why + ")");
    return false;
  }
  return true;
}

// Opening loads the file into the same map the game writes to, so the map is copied first, then
// merged or put back.
void SqliteSettingsStore::TryOpenAgain() {
  // Everything written while waiting is newer than the file: it goes back over what the file held.
  const Values mine = values();
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
  const bool opened = !ec && OpenOrSetAside(false);  // said once already; every few seconds would flood the log
  Values& values = this->values();
  if (!opened) {
    // A failed attempt may have cleared the map or filled part of it.
    values = mine;
    return;
  }
  // Only waiting keys win over the file. With coins 50 in the file and a waiting 70, 70 stays and
  // is written; a key that is not waiting takes the file's value.
  for (const std::string& key : unsaved_)
    if (auto it = mine.find(key); it != mine.end()) values[key] = it->second;
  RetryUnsaved();
  Log::Info("settings: " + path_ + " is open again; progress is saved");
}

// Only reports what is still waiting; a last attempt to save needs a Flush() before this.
SqliteSettingsStore::~SqliteSettingsStore() {
  if (!unsaved_.empty())
    Log::Error("settings: " + std::to_string(unsaved_.size()) + " values could not be saved to " + path_);
  Close();
}

// Even a failed open usually leaves a handle in db_, so the caller must Close() after any result
// but Ok. The handle is null when SQLite had no memory for it, hence the second source for the
// message.
SqliteSettingsStore::OpenResult SqliteSettingsStore::OpenFile(std::string& why) {
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
  }
  sqlite3_extended_result_codes(db_, 1);
  // Another copy of the game may hold the file for a moment; past that a write counts as refused.
  sqlite3_busy_timeout(db_, 100);
  return Load(why);
}

// Goes from checks to changes: integrity, table, columns, then journal mode, table creation, rows
// and the write statement. The statement comes last, so after an Ok both db_ and upsert_ are ready
// for Write. A failure may leave rows in values(), which the callers deal with.
SqliteSettingsStore::OpenResult SqliteSettingsStore::Load(std::string& why) {
  auto fail = [&](int rc) {
    why = sqlite3_errmsg(db_);
    return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
  };
  // Read-only checks first, so that a file set aside is kept exactly as it was found.
  sqlite3_stmt* check = nullptr;
  // SQLite reads the file lazily, so one that is no database usually passes the open and fails
  // here.
  if (int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr); rc != SQLITE_OK) return fail(rc);
  int rc = sqlite3_step(check);
  // The text belongs to the statement and must be copied before the finalize. A healthy file gives
  // the single row "ok".
  std::string verdict = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : std::string();
  sqlite3_finalize(check);
  if (rc != SQLITE_ROW) return fail(rc);
  if (verdict != "ok") {
    for (char& c : verdict)
      if (c == '\n') c = ' ';  // one log line
    why = "integrity check: " + verdict;
    return OpenResult::Damaged;
  }
  sqlite3_stmt* select = nullptr;
  if (rc = sqlite3_prepare_v2(db_, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'settings'", -1,
                              &select, nullptr);
      rc != SQLITE_OK)
    return fail(rc);
  rc = sqlite3_step(select);
  sqlite3_finalize(select);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail(rc);
  const bool hasTable = rc == SQLITE_ROW;

  if (hasTable) {
    // A table of the same name but another shape means the file is not ours to read.
    rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM settings", -1, &select, nullptr);
    sqlite3_finalize(select);
    // Only compiled, not run: a missing column already fails here with SQLITE_ERROR, which
    // IsDamage alone would not count as damage. Finalizing the null statement of a failed prepare
    // does nothing.
    if (rc != SQLITE_OK) {
      why = sqlite3_errmsg(db_);
      return (rc & 0xff) == SQLITE_ERROR || IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
    }
  }
  // NORMAL is enough in WAL mode: a commit survives the process being killed, and Flush() syncs.
  if (rc = sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
      rc != SQLITE_OK)
    return fail(rc);
  if (!hasTable) {
    // The value column has no declared type, so SQLite stores what is bound unconverted: the text
    // "12" comes back as text, not as an integer.
    const char* create = "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
    if (rc = sqlite3_exec(db_, create, nullptr, nullptr, nullptr); rc != SQLITE_OK) return fail(rc);
  }
  if (rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM settings", -1, &select, nullptr); rc != SQLITE_OK)
    return fail(rc);
  Values& values = this->values();
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    // The length comes from SQLite, so a zero byte inside a text does not cut it short.
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                    static_cast<size_t>(sqlite3_column_bytes(select, 0)));
    switch (sqlite3_column_type(select, 1)) {
      case SQLITE_INTEGER: values[key] = ClampToInt(sqlite3_column_int64(select, 1)); break;
      case SQLITE_FLOAT: values[key] = static_cast<float>(sqlite3_column_double(select, 1)); break;
      case SQLITE_TEXT:
        values[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(select, 1)),
                                  static_cast<size_t>(sqlite3_column_bytes(select, 1)));
        break;
      default:
        Log::Error("settings: " + key + " in " + path_ + " holds no number or text; it reads as its default");
        break;
    }
  }
  sqlite3_finalize(select);
  // The loop also ends on a read error; only SQLITE_DONE means that every row was seen.
  if (rc != SQLITE_DONE) return fail(rc);

  rc = sqlite3_prepare_v3(db_,
                          "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                          "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                          -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  return OpenResult::Ok;
}

// The statement goes first, since sqlite3_close_v2 keeps a connection alive while statements
// remain. Nulling both makes a second call harmless.
void SqliteSettingsStore::Close() {
  if (upsert_) sqlite3_finalize(upsert_);
  upsert_ = nullptr;
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

// Needs an open db_ and a prepared upsert_. SQLITE_STATIC makes SQLite point at the caller's
// strings instead of copying them, so they must live until the bindings are cleared below.
bool SqliteSettingsStore::Write(const std::string& key, const Value& value) {
  sqlite3_reset(upsert_);
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int64(upsert_, 2, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    sqlite3_bind_double(upsert_, 2, *f);
  } else {
    const std::string& s = std::get<std::string>(value);
    sqlite3_bind_text(upsert_, 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
  }
  int rc = sqlite3_step(upsert_);
  sqlite3_reset(upsert_);
  sqlite3_clear_bindings(upsert_);
  if (rc == SQLITE_DONE) {
    SaveFiles::Changed();
    return true;
  }
  // One line for a run of refusals; failing_ stays set until nothing is waiting.
  if (!failing_)
    Log::Error("settings: could not save " + key + " to " + path_ + " (" + sqlite3_errmsg(db_) +
               "); the game keeps it in memory and will try again");
  failing_ = true;
  return false;
}

void SqliteSettingsStore::Persist(const std::string& key, const Value& value) {
  if (!db_ || !Write(key, value)) {
    // Only the key is noted. A retry takes the value from the map, so several changes made
    // meanwhile end in one write of the newest.
    unsaved_.insert(key);
    return;
  }
  unsaved_.erase(key);
  // This write went through, so the earlier refused ones may now pass too.
  if (!unsaved_.empty()) RetryUnsaved();
  if (failing_ && unsaved_.empty()) {
    Log::Info("settings: " + path_ + " accepts writes again; everything is saved");
    failing_ = false;
  }
}

// Needs an open file, as Write does. Stopping at the first refusal limits the wait: with ten keys
// and a locked file the 100 ms busy timeout is spent about once, not ten times.
void SqliteSettingsStore::RetryUnsaved() {
  const Values& values = this->values();
  for (auto it = unsaved_.begin(); it != unsaved_.end();) {
    auto v = values.find(*it);
    if (v == values.end() || Write(v->first, v->second)) it = unsaved_.erase(it);
    else return;  // still refused; the rest would be too
  }
}

void SqliteSettingsStore::Flush() {
  if (!db_) {
    TryOpenAgain();
    // Still no file, so there is nothing to retry or sync; the values stay in memory for the next
    // call.
    if (!db_) return;
  }
  if (!unsaved_.empty()) {
    RetryUnsaved();
    if (failing_ && unsaved_.empty()) {
      Log::Info("settings: " + path_ + " accepts writes again; everything is saved");
      failing_ = false;
    }
  }
  // Moves the journal into the main file and syncs it; a busy reader only delays that.
  int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY && (rc & 0xff) != SQLITE_LOCKED)
    Log::Error("settings: flush of " + path_ + " failed (" + sqlite3_errmsg(db_) + ")");
}

std::string SqliteSettingsStore::SetAside(const std::string& path) {
  namespace fs = std::filesystem;
  // A second file set aside in the same second gets a number: after ".damaged-1000" comes
  // ".damaged-1000-1".
  std::string base = path + ".damaged-" + std::to_string(DateTime::Now().Seconds());
  std::string aside = base;
  std::error_code ec;
  // The "-wal" name is tested as well, so that a leftover journal is neither overwritten nor
  // paired with the wrong database.
  for (int n = 1; fs::exists(aside, ec) || fs::exists(aside + "-wal", ec); ++n) aside = base + "-" + std::to_string(n);
  // The main file moves first; if that fails, its journal is still beside it under the matching
  // name.
  fs::rename(path, aside, ec);
  if (ec) return {};
  // The journal belongs to the damaged file; left in place it would be replayed into the fresh one.
  for (const char* suffix : {"-wal", "-shm"}) {
    std::error_code ignored;
    if (fs::exists(path + suffix, ignored)) fs::rename(path + suffix, aside + suffix, ignored);
  }
  return aside;
}
