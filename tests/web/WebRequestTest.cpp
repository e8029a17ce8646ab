/*
 * Drives the HTTP client against a local server, and the URL opener against a handler that records
 * what it is given. A request starts with Get and is polled until Poll returns true; only then are
 * its error, status and body read. Two outcomes are kept apart: an error means the transfer was
 * refused, timed out or grew too large, while success also needs a good status.
 */
#include "engine/web/WebRequest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/web/UrlOpener.h"
#include "tests/web/LocalHttpServer.h"

namespace {

class WebRequestTest : public testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    Log::ClearCaptured();
  }
  // Uses EXPECT because ASSERT can't be used in a function that returns a value. If the wait
  // fails, the caller still gets the request, unfinished.
  std::unique_ptr<WebRequest> Finished(const std::string& url, WebRequest::Options options = {}) {
    auto request = WebRequest::Get(url, options);
    EXPECT_TRUE(PollUntil([&] { return request->Poll(); })) << url;
    return request;
  }
  LocalHttpServer server;
};

TEST_F(WebRequestTest, FetchesTextAndBytesAndReportsTheStatus) {
  // The length is given because the data holds zero bytes; without it the string would end at the
  // first one and be empty.
  std::string binary("\x00\x01\xff\x89PNG\r\n\x00", 10);
  server.Route("/hello", {.body = "hello there"});
  server.Route("/icon", {.body = binary});
  server.Route("/moved", {.status = 302, .location = "/hello"});
  server.Route("/broken", {.status = 500, .body = "oops"});

  auto text = Finished(server.Url("/hello"));
  EXPECT_TRUE(text->succeeded());
  EXPECT_EQ(text->statusCode(), 200);
  EXPECT_EQ(text->text(), "hello there");

  auto bytes = Finished(server.Url("/icon"));
  ASSERT_TRUE(bytes->succeeded());
  EXPECT_EQ(std::vector<uint8_t>(bytes->bytes().begin(), bytes->bytes().end()),
            std::vector<uint8_t>(binary.begin(), binary.end()));

  // The client follows the 302 by itself, so the caller sees only the final page.
  auto moved = Finished(server.Url("/moved"));
  EXPECT_TRUE(moved->succeeded());
  EXPECT_EQ(moved->text(), "hello there");

  // An answer with a bad status is an answer: no transfer error, but not a success either.
  for (const char* path : {"/broken", "/nowhere"}) {
    // /nowhere has no route, and the server answers such paths with 404.
    auto bad = Finished(server.Url(path));
    EXPECT_EQ(bad->error(), WebError::None) << path;
    EXPECT_FALSE(bad->succeeded()) << path;
  }
  EXPECT_EQ(Finished(server.Url("/nowhere"))->statusCode(), 404);
}

TEST_F(WebRequestTest, RefusesEverythingButHttpAndHttpsWithALogLine) {
  const std::string port = std::to_string(server.port());
  // A braced list in a range-for needs a single element type, so the plain literals are wrapped to
  // match the concatenated strings. The list also covers an address without a scheme and a scheme
  // without a host.
  for (std::string url :
       {"ftp://127.0.0.1:" + port + "/x", std::string("file:///etc/passwd"), std::string("javascript:alert(1)"),
        "127.0.0.1:" + port + "/hello", std::string("http://"), std::string(""), "gopher://127.0.0.1:" + port}) {
    SCOPED_TRACE(url);
    Log::ClearCaptured();
    auto request = WebRequest::Get(url);
    ASSERT_TRUE(request->Poll());  // at once, nothing was sent
    EXPECT_EQ(request->error(), WebError::Refused);
    EXPECT_FALSE(request->succeeded());
    EXPECT_TRUE(Log::Contains("refused"));
  }
  // The ftp, gopher and scheme-less addresses point at this server's port, so a connection attempt
  // would show here. The check has to come before the redirect below, which does connect.
  EXPECT_EQ(server.connectionsAccepted(), 0);

  // A redirect to another scheme is refused too.
  server.Route("/sneaky", {.status = 302, .location = "file:///etc/passwd"});
  // The first hop is a normal request; the refusal comes when the Location header names a file
  // address.
  auto sneaky = Finished(server.Url("/sneaky"));
  EXPECT_EQ(sneaky->error(), WebError::Refused);
  EXPECT_TRUE(sneaky->text().empty());

  // Upper-case schemes are the same schemes.
  server.Route("/hello", {.body = "hi"});
  EXPECT_TRUE(Finished("HTTP://127.0.0.1:" + port + "/hello")->succeeded());
}

TEST_F(WebRequestTest, GivesUpAtItsTimeLimit) {
  server.Route("/silent", {.hang = true});
  auto request = Finished(server.Url("/silent"), {.timeoutSeconds = 0.3f});
  EXPECT_EQ(request->error(), WebError::Timeout);
  EXPECT_FALSE(request->succeeded());
  EXPECT_TRUE(Log::Contains(server.Url("/silent")));
}

TEST_F(WebRequestTest, StopsAnAnswerLargerThanItsLimit) {
  const std::string big(5000, 'x');
  server.Route("/sized", {.body = big});
  server.Route("/streamed", {.body = big, .chunked = true});
  struct Case {
    const char* path;
    size_t limit;
    WebError expected;
  };
  // The limit is inclusive: 5000 bytes pass at 5000 and fail at 4999. /sized declares its length
  // up front, while /streamed arrives as five chunks of 1000 bytes, so its excess shows only while
  // reading.
  for (const Case& c : {Case{"/sized", 4999, WebError::TooLarge}, Case{"/streamed", 4999, WebError::TooLarge},
                        Case{"/sized", 5000, WebError::None}, Case{"/streamed", 5000, WebError::None}}) {
    SCOPED_TRACE(std::string(c.path) + " limit " + std::to_string(c.limit));
    auto request = Finished(server.Url(c.path), {.maxBytes = c.limit});
    EXPECT_EQ(request->error(), c.expected);
    // An answer over the limit leaves no partial text behind.
    EXPECT_EQ(request->text().size(), c.expected == WebError::None ? big.size() : 0u);
  }
}

TEST_F(WebRequestTest, DroppingAPendingRequestHangsUp) {
  server.Route("/silent", {.hang = true});
  // Sixty seconds is longer than PollUntil waits, so the hang-up seen below can't come from the
  // request's own time limit.
  auto request = WebRequest::Get(server.Url("/silent"), {.timeoutSeconds = 60});
  // The server counts a client as gone only after it has read the request, so dropping it earlier
  // could go uncounted.
  ASSERT_TRUE(PollUntil([&] { return server.Requests().size() == 1; }));
  EXPECT_FALSE(request->Poll());
  request.reset();
  EXPECT_TRUE(PollUntil([&] { return server.abandonedByClient() == 1; }));
}

TEST_F(WebRequestTest, WaitBlocksUntilTheAnswer) {
  server.Route("/hello", {.body = "hello"});
  auto request = WebRequest::Get(server.Url("/hello"));
  request->Wait();
  EXPECT_EQ(request->text(), "hello");
}

TEST(UrlOpener, HandsOnlyWebAddressesToTheSystem) {
  Log::SetQuiet(true);
  std::vector<std::string> opened;
  UrlOpener::SetHandler([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  for (const char* bad : {"file:///etc/passwd", "mailto:x@example.com", "javascript:alert(1)", "sh -c ls", ""}) {
    Log::ClearCaptured();
    EXPECT_FALSE(UrlOpener::Open(bad)) << bad;
    EXPECT_TRUE(Log::Contains("refused")) << bad;
  }
  EXPECT_TRUE(UrlOpener::Open("https://example.com/store?id=1"));
  EXPECT_TRUE(UrlOpener::Open("http://example.com"));
  // The handler holds a reference to the local list, so it is removed before the list goes out of
  // scope.
  UrlOpener::SetHandler({});
  // The exact list shows that none of the refused addresses reached the handler.
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/store?id=1", "http://example.com"}));
}

}  // namespace
