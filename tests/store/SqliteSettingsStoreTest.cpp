#include "engine/store/SqliteSettingsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <optional>

#include "tests/support/TempFolder.h"
#include "engine/DateTime.h"
#include "engine/Log.h"

namespace {

// Reads one value straight from the file with SQLite, as any other tool would.
std::optional<std::string> ReadRaw(const std::string& path, const std::string& key) {
  sqlite3* db = nullptr;
  std::optional<std::string> out;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    // The cast makes SQLite hand back numbers as text too, so a stored integer 1250 can be
    // compared with "1250".
    if (sqlite3_prepare_v2(db, "SELECT CAST(value AS TEXT) FROM settings WHERE key = ?1", -1, &st, nullptr) ==
        SQLITE_OK) {
      // Length -1 reads the key up to its terminating zero, and SQLITE_TRANSIENT makes SQLite take
      // its own copy.
      sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      // The text belongs to the statement and dies with it, so it is copied into the string before
      // the finalize. No matching row leaves the result empty.
      if (sqlite3_step(st) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      sqlite3_finalize(st);
    }
  }
  // Runs on every path: a failed open can still leave a handle to release, and closing a null one
  // does nothing.
  sqlite3_close(db);
  return out;
}

// Counts databases, not files: a name must start with the prefix, and the -wal and -shm companions
// SQLite may keep beside a database are left out. So progress.db.damaged-1700000000 with its -wal
// counts as 1.
size_t CountDamaged(const TempFolder& folder) {
  size_t n = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    std::string name = entry.path().filename().string();
    if (name.rfind("progress.db.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
        name.find("-shm") == std::string::npos)
      ++n;
  }
  return n;
}

class SqliteStore : public testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    Log::ClearCaptured();
  }
  // The clock is set through a static call and would outlive the fixture, so a fixed time must not
  // be left for the next test.
  void TearDown() override { DateTime::SetClock({}); }
  std::unique_ptr<SqliteSettingsStore> Open() { return SqliteSettingsStore::Open(path_); }
  TempFolder folder_;
  // Built from folder_, so it has to stay declared after it.
  std::string path_ = folder_.File("progress.db");
};

TEST_F(SqliteStore, ValuesSurviveAReopenAndTheFileIsPlainSqlite) {
  const std::string hostile = "'); DROP TABLE settings; --";
  {
    auto store = Open();
    ASSERT_TRUE(store);
    store->SetInt("coins", 1200);
    store->SetInt("low", INT_MIN);
    store->SetInt("high", INT_MAX);
    store->SetFloat("volume", 0.1f);
    store->SetString("stamp", "03/04/2025 10:11:12");
    store->SetString("it's", hostile);  // keys and values go in as bound parameters
    store->SetString("name", "Brücke ☃");
    // A second write to a key must replace the first: 1250 is expected later, not 1200.
    store->SetInt("coins", 1250);
  }
  auto store = Open();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("coins"), 1250);
  EXPECT_EQ(store->GetInt("low"), INT_MIN);
  EXPECT_EQ(store->GetInt("high"), INT_MAX);
  // Exact comparison on purpose: 0.1 has no exact binary form, so a store that rounded it through
  // short text would show here.
  EXPECT_EQ(store->GetFloat("volume"), 0.1f);
  EXPECT_EQ(store->GetString("stamp"), "03/04/2025 10:11:12");
  EXPECT_EQ(store->GetString("it's"), hostile);
  EXPECT_EQ(store->GetString("name"), "Brücke ☃");
  EXPECT_EQ(ReadRaw(path_, "coins"), "1250");
  EXPECT_EQ(ReadRaw(path_, "it's"), hostile);
  EXPECT_EQ(CountDamaged(folder_), 0u);
}

TEST_F(SqliteStore, AKilledProcessLosesNothingItHadWritten) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto store = SqliteSettingsStore::Open(path_);
    // _exit skips destructors, so the child cannot remove the folder it shares with the parent.
    // Code 3 then fails the signal check below and appears in its message.
    if (!store) _exit(3);
    store->SetInt("coins", 40);
    store->SetFloat("music", 0.25f);
    store->SetInt("coins", 41);
    store->SetString("stamp", "written");
    raise(SIGKILL);  // no flush, no close: the next write never happens
    // Reached only if the signal did not end the child; the normal exit after it would then fail
    // the parent's check.
    store->SetInt("hearts", 9);
    _exit(0);
  }
  int status = 0;
  // Waiting first means the child is gone, and its file locks with it, before the parent opens the
  // database.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

  auto store = Open();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("coins"), 41);
  EXPECT_EQ(store->GetFloat("music"), 0.25f);
  EXPECT_EQ(store->GetString("stamp"), "written");
  EXPECT_FALSE(store->HasKey("hearts"));
  EXPECT_EQ(CountDamaged(folder_), 0u);
  EXPECT_FALSE(Log::Contains("damaged"));
}

// A file that is not a store we can read is kept aside under a new name and the game starts fresh.
TEST_F(SqliteStore, ADamagedFileIsSetAsideAndTheGameStartsFromDefaults) {
  // A fixed time makes the names of the files set aside predictable.
  DateTime::SetClock([] { return int64_t{1700000000}; });
  // A real store with enough rows to fill several pages, to be spoiled in place.
  std::string healthy;
  {
    auto store = Open();
    ASSERT_TRUE(store);
    // 300 values of 60 bytes are 18000 bytes, more than the 12288 the size check below asks for.
    for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), std::string(60, 'a' + i % 26));
    store->Flush();
  }
  // Read only after the store has closed, because in write-ahead mode recent rows may still sit in
  // the -wal file.
  healthy = ReadFile(path_);
  ASSERT_GT(healthy.size(), 3u * 4096);

  std::string overwritten = healthy;
  // Spoils bytes 4096 to 12287 and leaves the first 4096 as they were, so the file still starts
  // like a real SQLite database. The size check above keeps these indexes in range.
  for (size_t i = 4096; i < 3 * 4096; ++i) overwritten[i] = '\xA5';
  std::string foreign;
  {
    sqlite3* db = nullptr;
    std::string other = folder_.File("other.db");
    sqlite3_open(other.c_str(), &db);
    // A sound SQLite file whose settings table has other columns, so only a look at the table's
    // shape can turn it down.
    sqlite3_exec(db, "CREATE TABLE settings (name TEXT, amount INTEGER); INSERT INTO settings VALUES ('a', 1);",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    foreign = ReadFile(other);
  }
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"not a database", std::string(5000, 'z')},
      {"pages overwritten", overwritten},
      {"a table of another shape", foreign},
  };
  size_t aside = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Companion files of the previous round belong to another database, and SQLite could apply
    // them to the bytes written next.
    std::filesystem::remove(path_ + "-wal");
    std::filesystem::remove(path_ + "-shm");
    WriteFile(path_, c.bytes);
    Log::ClearCaptured();
    {
      auto store = Open();
      ASSERT_TRUE(store);
      EXPECT_TRUE(Log::Contains("is damaged"));
      EXPECT_FALSE(store->HasKey("key1"));
      // The default 5 differs from both 0 and the 6 written next, so getting it back shows the key
      // is absent.
      EXPECT_EQ(store->GetInt("coins", 5), 5);
      store->SetInt("coins", 6);
    }
    // Every damaged file is kept, even two in the same second.
    EXPECT_EQ(CountDamaged(folder_), ++aside);
    // The first file has only the time in its name; as the clock stands still, the second gets -1
    // and the third -2.
    std::string keptName = aside == 1 ? path_ + ".damaged-1700000000"
                                      : path_ + ".damaged-1700000000-" + std::to_string(aside - 1);
    EXPECT_TRUE(ReadFile(keptName) == c.bytes) << keptName << " differs from the damaged file";
    // The replacement store must itself have reached the disk, so it is opened once more.
    auto reopened = Open();
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetInt("coins"), 6);
  }
}

// Another process holding the write lock stands in for a disk that refuses writes.
TEST_F(SqliteStore, ARefusedWriteKeepsTheValueInMemoryAndSavesItLater) {
  auto store = Open();
  ASSERT_TRUE(store);
  store->SetInt("coins", 1);

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once without changing anything, while other
  // connections can still read. A failed ASSERT leaves only the lambda, not the test.
  auto lock = [&] { ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK); };
  auto unlock = [&] { ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK); };

  lock();
  store->SetInt("coins", 5);
  EXPECT_EQ(store->GetInt("coins"), 5);  // the game sees what it wrote
  EXPECT_EQ(store->UnsavedCount(), 1u);
  EXPECT_TRUE(Log::Contains("could not save coins"));
  EXPECT_EQ(ReadRaw(path_, "coins"), "1");  // the file keeps the last good value
  unlock();
  store->Flush();
  EXPECT_EQ(store->UnsavedCount(), 0u);
  EXPECT_EQ(ReadRaw(path_, "coins"), "5");

  lock();
  store->SetInt("hearts", 2);
  store->SetInt("coins", 8);
  // Counts the two keys that are waiting, hearts and coins.
  EXPECT_EQ(store->UnsavedCount(), 2u);
  unlock();
  store->SetInt("stars", 1);  // the next accepted write takes the refused ones along
  EXPECT_EQ(store->UnsavedCount(), 0u);
  sqlite3_close(other);
  // Closes the store so that the values below come from the file and not from its memory.
  store.reset();

  auto reopened = Open();
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->GetInt("coins"), 8);
  EXPECT_EQ(reopened->GetInt("hearts"), 2);
  EXPECT_EQ(reopened->GetInt("stars"), 1);
}

// A process holding the file exclusively stands in for a disk that cannot take the save at the start:
// the game goes on in memory, tries again at each Flush(), and once the file opens it keeps both what
// the file held and what was written meanwhile.
TEST_F(SqliteStore, ASaveThatCannotBeOpenedIsOpenedLaterAndLosesNothing) {
  {
    auto store = Open();
    ASSERT_TRUE(store);
    store->SetInt("hearts", 4);
    store->SetInt("coins", 40);
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
            SQLITE_OK);

  auto store = SqliteSettingsStore::OpenOrWait(path_);
  ASSERT_TRUE(store);
  EXPECT_TRUE(store->notSaving());
  EXPECT_TRUE(Log::Contains("in memory only"));
  store->SetInt("coins", 45);
  store->Flush();  // still held: nothing changes
  EXPECT_TRUE(store->notSaving());
  EXPECT_EQ(store->GetInt("coins"), 45);

  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  store->Flush();
  EXPECT_FALSE(store->notSaving());
  EXPECT_EQ(store->GetInt("coins"), 45);  // written meanwhile: newer than the file
  EXPECT_EQ(store->GetInt("hearts"), 4);  // only in the file
  EXPECT_EQ(ReadRaw(path_, "coins"), "45");
  store->SetInt("stars", 2);
  EXPECT_EQ(ReadRaw(path_, "stars"), "2");
}

}  // namespace
