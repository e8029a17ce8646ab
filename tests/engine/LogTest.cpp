/*
 * Writes log lines to a file in a temporary folder and reads them back to check their form, the
 * limit on the file's size and that an existing file is continued. The log is shared by the whole
 * program, so each test sets its own file and lets go of it afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "tests/support/TempFolder.h"

namespace {
// A file that can't be opened gives an empty list, so callers check the count before they index.
std::vector<std::string> Lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

class LogFileTest : public testing::Test {
 protected:
  void SetUp() override { Log::SetQuiet(true); }
  // Runs before tmp_ is destroyed, so the log no longer holds a file in that folder.
  void TearDown() override { Log::SetFile(""); }
  TempFolder tmp_;
};
}  // namespace

TEST_F(LogFileTest, EveryLineHasTimeAndLevel) {
  const std::string path = tmp_.File("brickleap.log");
  Log::SetFile(path);
  Log::Info("first");
  Log::Error("second");
  const std::regex stamped(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} (INFO|ERROR) .+)");
  const auto lines = Lines(path);
  ASSERT_EQ(lines.size(), 2u);
  for (const auto& line : lines) EXPECT_TRUE(std::regex_match(line, stamped)) << line;
  EXPECT_NE(lines[1].find(" ERROR second"), std::string::npos);
}

TEST_F(LogFileTest, FileIsRotatedAtItsLimitKeepingOneOldCopy) {
  const std::string path = tmp_.File("brickleap.log");
  constexpr uint64_t kLimit = 2000;
  // A file left large by an earlier run counts too.
  WriteFile(path, std::string(kLimit + 500, 'x') + "\n");
  Log::SetFile(path, kLimit);
  // With its time stamp a line takes over 30 bytes, so 300 of them far exceed 2000 and force
  // several rotations. That shows older copies are replaced and not piled up.
  for (int i = 0; i < 300; ++i) Log::Info("line " + std::to_string(i));
  Log::SetFile("");
  namespace fs = std::filesystem;
  EXPECT_LE(fs::file_size(path), kLimit);
  EXPECT_LE(fs::file_size(path + ".1"), kLimit);
  EXPECT_FALSE(fs::exists(path + ".2"));
  const auto lines = Lines(path);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("line 299"), std::string::npos);
}

TEST_F(LogFileTest, OpeningAppendsToTheFileOfTheRunBefore) {
  const std::string path = tmp_.File("brickleap.log");
  WriteFile(path, "from the run before\n");
  Log::SetFile(path);
  Log::Info("this run");
  const auto lines = Lines(path);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "from the run before");
}
