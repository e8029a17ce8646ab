/*
 * Exports the same file twice and then a missing one, with the target folder given by an
 * environment variable. Offer answers through its last argument, the written path on success and a
 * message on failure, so one string serves both checks.
 */
#include "engine/platform/FileExport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/TempFolder.h"

namespace {
std::string Read(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

// An export is a copy in the player's folder; a second never replaces the first; a missing file
// says so and writes nothing.
TEST(FileExport, CopiesBesideThePlayersFilesWithoutReplacingThem) {
  TempFolder from, to;
  setenv("BRICKLEAP_EXPORT_DIR", to.path().c_str(), 1);
  std::ofstream(from.File("run.replay")) << "first";
  std::string where;
  ASSERT_TRUE(FileExport::Offer(from.File("run.replay"), "shared.replay", where)) << where;
  EXPECT_EQ(where, to.File("shared.replay"));
  // The new text tells the copies apart: had the second export replaced the first, shared.replay
  // would read "second". The temporary stream closes at the end of the statement, so the text is
  // on disk before Offer runs.
  std::ofstream(from.File("run.replay")) << "second";
  ASSERT_TRUE(FileExport::Offer(from.File("run.replay"), "shared.replay", where)) << where;
  EXPECT_EQ(where, to.File("shared-2.replay"));
  EXPECT_EQ(Read(to.File("shared.replay")), "first");
  EXPECT_EQ(Read(to.File("shared-2.replay")), "second");

  EXPECT_FALSE(FileExport::Offer(from.File("none.replay"), "none.replay", where));
  EXPECT_NE(where.find("none.replay"), std::string::npos) << where;
  EXPECT_FALSE(std::filesystem::exists(to.File("none.replay")));
  unsetenv("BRICKLEAP_EXPORT_DIR");
}
