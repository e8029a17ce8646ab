/*
 * Takes remote settings through their whole path: configure a source, fetch, tick the world until
 * the result is taken in, then read typed values with a default for each. Values can come from an
 * HTTP document, from the cache file that a good fetch leaves behind, or from a local file. One
 * listener in the fixture counts the announcements, which is how the tests tell an accepted
 * document from a rejected one.
 */
#include "engine/web/RemoteSettings.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/World.h"
#include "tests/web/LocalHttpServer.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
const std::string kGood =
    R"({"CountTimeAndroid": 45, "AdCountTime": 120.0, "Scale": 1.5, "Enabled": true, "Name": "abc",
        "MoreGameAndroid": [{"name": "A", "link": "https://a", "image": "https://a/i.png"}]})";

class RemoteSettingsTest : public testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    Log::ClearCaptured();
    settings.AddUpdatedListener([this] { ++updates; });
  }
  // Runs frames until the fetch has been taken in.
  void FetchAndSettle() {
    settings.Fetch();
    // The result is taken in on a world tick, so the wait has to run frames itself. A failed
    // ASSERT here leaves only this helper; the calling test goes on.
    ASSERT_TRUE(PollUntil([&] {
      world.Tick(kFrame);
      return !settings.fetching();
    }));
  }
  RemoteSettings::Source From(const std::string& path) {
    return {.url = server.Url(path), .cacheFile = folder.File(RemoteSettings::kCacheFileName), .timeoutSeconds = 2};
  }

  // Members are destroyed in reverse order, so the world and its settings go before the folder and
  // the server they use.
  LocalHttpServer server;
  TempFolder folder;
  World world;
  RemoteSettings& settings = world.Service<RemoteSettings>();
  int updates = 0;
};

TEST_F(RemoteSettingsTest, TypedReadsFromAFetchedDocumentAnnouncedOnAFrame) {
  server.Route("/settings", {.body = kGood});
  settings.Configure(From("/settings"));
  EXPECT_EQ(settings.GetInt("AdCountTime", 90), 90);

  settings.Fetch();
  // Waits without ticking: the request has reached the server, but no frame has run that could
  // announce anything.
  ASSERT_TRUE(PollUntil([&] { return server.Requests().size() == 1; }));
  EXPECT_EQ(updates, 0);  // never from inside Fetch
  // Calls Fetch a second time before a frame has taken in the first, and still only one
  // announcement follows.
  FetchAndSettle();
  EXPECT_EQ(updates, 1);

  EXPECT_EQ(settings.GetInt("CountTimeAndroid", 20), 45);
  // The document holds 120.0, a whole number, so it reads as an int; Scale's 1.5 below does not
  // and gives the default.
  EXPECT_EQ(settings.GetInt("AdCountTime", 90), 120);
  EXPECT_FLOAT_EQ(settings.GetFloat("Scale", 0), 1.5f);
  EXPECT_TRUE(settings.GetBool("Enabled", false));
  EXPECT_EQ(settings.GetString("Name", "x"), "abc");
  // An array reads as compact JSON text with its keys sorted: name, link, image comes back as
  // image, link, name.
  EXPECT_EQ(settings.GetString("MoreGameAndroid"), R"([{"image":"https://a/i.png","link":"https://a","name":"A"}])");
  EXPECT_EQ(settings.GetInt("Missing", 7), 7);

  // A value of another kind reads as the default, with one log line per key.
  EXPECT_EQ(settings.GetInt("Scale", 3), 3);
  EXPECT_EQ(settings.GetInt("Name", 4), 4);
  EXPECT_FALSE(settings.GetBool("Name", false));
  EXPECT_EQ(settings.GetInt("Scale", 3), 3);
  int lines = 0;
  // Each line adds 0 or 1. Scale was read as an int twice, yet must be logged once.
  for (const auto& l : Log::Captured()) lines += l.find("\"Scale\"") != std::string::npos;
  EXPECT_EQ(lines, 1);

  // The good document is the cache of the next run.
  EXPECT_EQ(ReadFile(folder.File(RemoteSettings::kCacheFileName)), kGood);
}

TEST_F(RemoteSettingsTest, AMalformedDocumentKeepsTheDefaultsAndTheLastGoodValues) {
  // The second and third are valid JSON, but the top level must be an object, so the 30 inside the
  // array isn't used either.
  for (const char* bad : {"{\"AdCountTime\": 30", "[{\"AdCountTime\": 30}]", "30", "", "<html>oops</html>"}) {
    SCOPED_TRACE(bad);
    Log::ClearCaptured();
    server.Route("/settings", {.body = bad});
    settings.Configure(From("/settings"));
    FetchAndSettle();
    EXPECT_EQ(settings.GetInt("AdCountTime", 90), 90);
    EXPECT_EQ(updates, 0);
    EXPECT_TRUE(Log::Contains("remote settings"));
  }

  server.Route("/settings", {.body = kGood});
  FetchAndSettle();
  ASSERT_EQ(settings.GetInt("AdCountTime", 90), 120);
  server.Route("/settings", {.body = "{broken"});
  FetchAndSettle();
  EXPECT_EQ(settings.GetInt("AdCountTime", 90), 120);
  EXPECT_EQ(ReadFile(folder.File(RemoteSettings::kCacheFileName)), kGood);
  // Seven fetches ran in this test, and only the one that brought the good document was announced.
  EXPECT_EQ(updates, 1);
}

TEST_F(RemoteSettingsTest, AnOfflineStartAnnouncesTheCachedValuesOnce) {
  WriteFile(folder.File(RemoteSettings::kCacheFileName), R"({"AdCountTime": 60})");
  settings.Configure({.url = "http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/settings",
                      .cacheFile = folder.File(RemoteSettings::kCacheFileName)});
  // Configure has already loaded the cache, before any fetch.
  EXPECT_EQ(settings.GetInt("AdCountTime", 90), 60);
  FetchAndSettle();
  // The fetch fails, but the cached values are announced when it settles; a second failure has
  // nothing new to announce.
  EXPECT_EQ(updates, 1);
  FetchAndSettle();
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(settings.GetInt("AdCountTime", 90), 60);

  // A damaged cache is left alone and read as nothing.
  WriteFile(folder.File(RemoteSettings::kCacheFileName), "{\"AdCount");
  // A second world has its own settings service, without the 60 already loaded in the first.
  World other;
  RemoteSettings& fresh = other.Service<RemoteSettings>();
  fresh.Configure({.cacheFile = folder.File(RemoteSettings::kCacheFileName)});
  EXPECT_EQ(fresh.GetInt("AdCountTime", 90), 90);
}

TEST_F(RemoteSettingsTest, ReadsALocalFileAndListenersCanLeave) {
  WriteFile(folder.File("local.json"), R"({"AdCountTime": 15})");
  settings.Configure({.file = folder.File("local.json")});
  int other = 0;
  int id = settings.AddUpdatedListener([&] { ++other; });
  FetchAndSettle();
  EXPECT_EQ(settings.GetInt("AdCountTime", 90), 15);
  settings.RemoveUpdatedListener(id);
  FetchAndSettle();
  // The same file fetched twice is announced twice, although its values didn't change; the removed
  // listener heard only the first.
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(other, 1);
}

}  // namespace
