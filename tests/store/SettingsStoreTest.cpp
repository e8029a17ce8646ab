#include "engine/store/SettingsStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include "tests/support/TempFolder.h"
#include "engine/Log.h"
#include "engine/store/SqliteSettingsStore.h"

namespace {

// The same reads and writes must hold for the in-memory store and the file store.
class EveryStore : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (GetParam()) store_ = SqliteSettingsStore::Open(folder_.File("progress.db"));
    else store_ = std::make_unique<SettingsStore>();
    ASSERT_TRUE(store_);
  }
  TempFolder folder_;
  std::unique_ptr<SettingsStore> store_;
};

TEST_P(EveryStore, DefaultsUntilWrittenThenTypedValues) {
  SettingsStore& s = *store_;
  EXPECT_EQ(s.GetInt("coins", 7), 7);
  EXPECT_EQ(s.GetFloat("volume", 0.5f), 0.5f);
  EXPECT_EQ(s.GetString("stamp", "none"), "none");
  EXPECT_FALSE(s.HasKey("coins"));

  s.SetInt("coins", INT_MIN);
  s.SetFloat("volume", 0.1f);
  s.SetString("stamp", "");
  EXPECT_EQ(s.GetInt("coins", 7), INT_MIN);
  EXPECT_EQ(s.GetFloat("volume", 0.5f), 0.1f);
  EXPECT_EQ(s.GetString("stamp", "none"), "");  // an empty text is a value, not a missing key
  EXPECT_TRUE(s.HasKey("stamp"));

  // A key read as another type than it holds gives the caller's default.
  EXPECT_EQ(s.GetFloat("coins", 2.5f), 2.5f);
  EXPECT_EQ(s.GetInt("volume", 3), 3);
  EXPECT_EQ(s.GetString("coins", "d"), "d");
  // Writing another type replaces the value.
  s.SetString("coins", "many");
  EXPECT_EQ(s.GetInt("coins", 7), 7);
  EXPECT_EQ(s.GetString("coins"), "many");
}

INSTANTIATE_TEST_SUITE_P(Stores, EveryStore, testing::Bool(),
                         [](const auto& info) { return info.param ? "SqliteFile" : "Memory"; });

class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(SettingsStoreFolder, DataFolderFollowsXdgThenHome) {
  struct Case {
    std::optional<std::string> xdg, home;
    std::string expected;
  };
  const Case cases[] = {
      {"/data/xdg", "/home/p", "/data/xdg/brickleap"},
      {"relative/xdg", "/home/p", "/home/p/.local/share/brickleap"},  // a relative XDG path is ignored
      {std::nullopt, "/home/p", "/home/p/.local/share/brickleap"},
      {std::nullopt, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(SettingsStore::DefaultDataDir(), c.expected) << c.xdg.value_or("(unset)");
  }
}

TEST(SettingsStoreCurrent, OpenDefaultInstallsTheFileAndFallsBackToMemory) {
  Log::SetQuiet(true);
  auto previous = SettingsStore::Install(nullptr);
  SettingsStore::Current().SetInt("before", 1);  // an in-memory store stands in before any open
  EXPECT_EQ(SettingsStore::Current().GetInt("before"), 1);

  TempFolder folder;
  std::string dir = folder.File("nested/data");  // made on demand
  SettingsStore& opened = SettingsStore::OpenDefault(dir);
  EXPECT_EQ(&opened, &SettingsStore::Current());
  EXPECT_EQ(opened.Describe(), dir + "/progress.db");
  opened.SetInt("coins", 12);
  EXPECT_TRUE(std::filesystem::exists(dir + "/progress.db"));

  // A folder that cannot be made (a file is in the way): the game goes on in memory.
  WriteFile(folder.File("blocker"), "x");
  Log::ClearCaptured();
  SettingsStore& fallback = SettingsStore::OpenDefault(folder.File("blocker/data"));
  EXPECT_EQ(fallback.Describe(), "memory");
  EXPECT_TRUE(Log::Contains("in memory only"));
  fallback.SetInt("coins", 3);
  EXPECT_EQ(fallback.GetInt("coins"), 3);

  auto mine = SettingsStore::Install(std::move(previous));
  EXPECT_EQ(mine.get(), &fallback);
}

}  // namespace
