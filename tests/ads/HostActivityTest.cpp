/*
 * Checks the host's string-named calls and the analytics sink behind them. A call either reaches
 * the ad provider or the sink, or is refused with false. The sink keeps its events in memory and,
 * once a file is open, appends them there as JSON lines.
 */
#include "engine/ads/HostActivity.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "tests/ads/AdTestWorld.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(HostActivity, ShowsTheHostCardAndLogsEventsAndRefusesUnknownCalls) {
  AdTestWorld t;
  EXPECT_EQ(HostActivity::Current(t.world), nullptr);  // no host until the program makes one
  HostActivity& host = t.world.Service<HostActivity>();
  EXPECT_EQ(HostActivity::Current(t.world), &host);

  EXPECT_TRUE(host.Call("s"));
  ASSERT_TRUE(t.ads().isShowing());
  EXPECT_EQ(t.ads().video()->placement, LocalAdProvider::kHostPlacement);
  EXPECT_TRUE(host.Call("l", {"MainMenu"}));
  // The event call needs its text argument; without it the call is refused and, as the count below
  // shows, nothing is recorded.
  EXPECT_FALSE(host.Call("l"));
  EXPECT_FALSE(host.Call("x", {"y"}));
  EXPECT_TRUE(Log::Contains("host: no method 'x'"));
  ASSERT_EQ(host.analytics().events().size(), 1u);
  EXPECT_EQ(host.analytics().events()[0].text, "MainMenu");
}

TEST(AnalyticsSink, AppendsOneJsonLinePerEventInOrder) {
  Log::SetQuiet(true);
  TempFolder folder;
  const std::string path = folder.File(AnalyticsSink::kFileName);
  int64_t now = 1714566600;
  // The clock refers to a local variable, so it must be reset before this test returns.
  DateTime::SetClock([&] { return now; });
  {
    AnalyticsSink sink;
    ASSERT_TRUE(sink.Open(path));
    sink.Record("MainMenu");
    now += 5;
    // The newline has to be escaped in the file: written raw it would split the record, and the
    // reader below would not get three parsable lines.
    sink.Record("Quote \" and \\ and \n newline");
  }
  {
    AnalyticsSink later;  // a second run adds to the same file
    ASSERT_TRUE(later.Open(path));
    now += 5;
    later.Record("CountTimesPlayGame25");
  }
  DateTime::SetClock({});

  std::ifstream in(path);
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["text"], "MainMenu");
  EXPECT_EQ(lines[1]["text"], "Quote \" and \\ and \n newline");
  EXPECT_EQ(lines[2]["text"], "CountTimesPlayGame25");
  for (const auto& l : lines) EXPECT_TRUE(l["time"].is_string());
  // The times are compared as text, so their format must sort in time order; these two are 10 s
  // apart.
  EXPECT_LT(lines[0]["time"].get<std::string>(), lines[2]["time"].get<std::string>());
}

TEST(AnalyticsSink, KeepsEventsInMemoryWhenTheFileCannotBeOpened) {
  Log::SetQuiet(true);
  Log::ClearCaptured();
  AnalyticsSink sink;
  // A failed Open is reported but leaves the sink usable.
  EXPECT_FALSE(sink.Open("/nonexistent-folder/analytics.jsonl"));
  EXPECT_TRUE(Log::Contains("analytics: cannot append"));
  sink.Record("MainMenu");
  ASSERT_EQ(sink.events().size(), 1u);
  EXPECT_EQ(sink.events()[0].text, "MainMenu");
}

}  // namespace
