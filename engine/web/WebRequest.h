#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/web/WebJob.h"

// An HTTP(S) GET that runs on the web worker thread and is finished on the main thread by polling
// (once a frame, or from a sequence). Only http and https are accepted, for the address and for any
// redirect; anything else is refused at once with a log line. Every request has a time limit and a
// size limit. Dropping the request cancels it.
class WebRequest {
 public:
  struct Options {
    float timeoutSeconds = 10;
    size_t maxBytes = 4u << 20;
  };

  static std::unique_ptr<WebRequest> Get(const std::string& url, const Options& options);
  static std::unique_ptr<WebRequest> Get(const std::string& url) { return Get(url, Options{}); }
  // Opens a TCP connection to the address's host and port and closes it; "done" without error means
  // something answered there.
  static std::unique_ptr<WebRequest> Connect(const std::string& url, float timeoutSeconds);

  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // Main thread. True once the request has ended; the first time, a failure gets its log line.
  bool Poll();
  // Blocks the calling thread until the request ends. Only for tools and the rare blocking caller.
  void Wait();

  const std::string& url() const { return url_; }
  // After Poll() returned true:
  WebError error() const { return finished_ ? job_->error : WebError::None; }
  const std::string& errorText() const;
  long statusCode() const { return finished_ ? job_->status : 0; }
  // The answer arrived and its status is 2xx.
  bool succeeded() const { return finished_ && job_->error == WebError::None && job_->status / 100 == 2; }
  const std::string& text() const;
  std::span<const uint8_t> bytes() const;

  // True for an absolute http or https address with a host; the one test used for every address.
  static bool IsWebUrl(std::string_view url);

 private:
  WebRequest(std::string url, std::shared_ptr<WebJob> job) : url_(std::move(url)), job_(std::move(job)) {}
  static std::unique_ptr<WebRequest> Start(const std::string& url, float timeoutSeconds, size_t maxBytes,
                                           bool connectOnly);

  std::string url_;
  std::shared_ptr<WebJob> job_;
  bool submitted_ = false;
  bool finished_ = false;
};
