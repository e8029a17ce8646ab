/*
 * Checks how the game's data folder is picked from several places and how paths are built on it.
 * The fixture lays out candidate folders in a temp folder, and the first test hands ChooseDataRoot
 * four paths per row and reads back a path or an error line. The second test sets the root with
 * SetDataRoot and reads it through DataRoot and DataPath, which share that state.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/DataRoot.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {
// Folders laid out as the places a root comes from: data, a folder without it, an install, build trees.
class DataRootTest : public testing::Test {
 protected:
  // The folder "empty" exists but holds no data, so a refusal there is about its contents. The
  // cache files are written empty, so their presence alone marks a build tree; builtinst has both
  // that marker and an install, so the two compete.
  void SetUp() override {
    Data("game");
    fs::create_directories(Dir("empty"));
    Data("inst/share/brickleap");
    fs::create_directories(Dir("inst/bin"));
    fs::create_directories(Dir("bare/bin"));
    fs::create_directories(Dir("build/tests/platform"));
    WriteFile(Dir("build/CMakeCache.txt"), "");
    Data("builtinst/share/brickleap");
    fs::create_directories(Dir("builtinst/bin"));
    WriteFile(Dir("builtinst/bin/CMakeCache.txt"), "");
  }
  std::string Dir(const std::string& rel) const { return tmp_.File(rel); }
  void Data(const std::string& rel) const {
    fs::create_directories(Dir(rel + "/art"));
    fs::create_directories(Dir(rel + "/levels"));
  }
  TempFolder tmp_;
};

struct Case {
  const char* name;
  const char *flag, *env, *program, *source;  // folders under the temp folder; "" for none
  const char* expect;                         // the folder chosen, or "" for none
  const char* errorNames;                     // a word the error line must hold
};
}  // namespace

TEST_F(DataRootTest, PlacesAreTriedInOrder) {
  const Case cases[] = {
      {"flag first", "game", "inst/share/brickleap", "inst/bin", "game", "game", ""},
      {"a bad flag is an error, not a fall-through", "empty", "game", "inst/bin", "game", "", "--data-root"},
      {"env before the install", "", "game", "inst/bin", "game", "game", ""},
      {"a bad env is an error", "", "empty", "inst/bin", "game", "", "BRICKLEAP_DATA_ROOT"},
      {"installed beside the program", "", "", "inst/bin", "game", "inst/share/brickleap", ""},
      {"the source tree only from a build tree", "", "", "bare/bin", "game", "", "--data-root"},
      {"a build tree a level up reads the source", "", "", "build/tests/platform", "game", "game", ""},
      {"the install before the source tree", "", "", "builtinst/bin", "game", "builtinst/share/brickleap", ""},
      {"a build tree whose source lost its data", "", "", "build/tests/platform", "empty", "", "no game data"},
      {"nothing known at all", "", "", "", "", "", "no game data"},
  };
  // A place left out has to stay an empty string; Dir would turn it into a path that looks given.
  auto place = [&](const char* rel) { return *rel ? Dir(rel) : std::string(); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataRootChoice got = ChooseDataRoot({place(c.flag), place(c.env), place(c.program), place(c.source)});
    if (*c.expect) {
      // Compared as text, so the choice must come back in normal form: inst/share/brickleap, not
      // inst/bin/../share/brickleap.
      EXPECT_EQ(got.path, fs::path(Dir(c.expect)).lexically_normal().string());
      EXPECT_FALSE(got.from.empty());
    } else {
      EXPECT_EQ(got.path, "");
      EXPECT_NE(got.error.find(c.errorNames), std::string::npos) << got.error;
    }
  }
}

TEST_F(DataRootTest, SetRootIsAbsoluteWithoutTrailingSlash) {
  SetDataRoot(Dir("game") + "/");
  EXPECT_EQ(DataRoot(), Dir("game"));
  EXPECT_EQ(DataPath("levels/01.tmj"), Dir("game") + "/levels/01.tmj");
  fs::path was = fs::current_path();
  fs::current_path(tmp_.path());
  SetDataRoot("inst/share/brickleap");
  // Restored before the checks, so they pass only if SetDataRoot made the relative path absolute
  // at once, not when it is read.
  fs::current_path(was);
  EXPECT_EQ(DataRoot(), Dir("inst/share/brickleap"));
  EXPECT_TRUE(HoldsGameData(DataRoot()));
}
