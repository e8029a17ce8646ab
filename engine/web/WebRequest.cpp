/*
 * Starts web transfers for the main thread and reports how they ended. An address is checked
 * first; a good one becomes a job shared with the worker, while a refused one comes back as a
 * request that has already ended. The caller then polls until the job's done flag is seen, and
 * only from then on do the getters show the job's results.
 */
#include "engine/web/WebRequest.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <curl/curl.h>
#endif

#include <algorithm>
#include <cctype>
#include <chrono>
#include <thread>

#include "engine/Log.h"
#include "engine/web/WebWorker.h"

namespace {
// The getters return references, so before the request ends they need a lasting empty string to
// refer to.
const std::string kEmpty;

#ifdef __EMSCRIPTEN__
// The page's own address parser, the one its fetch will use.
// JavaScript, which the formatter would break: kept as written.
// clang-format off
EM_JS(int, BrowserIsWebUrl, (const char* text), {
  try {
    const u = new URL(UTF8ToString(text));
    return (u.protocol === 'http:' || u.protocol === 'https:') && u.hostname.length > 0 ? 1 : 0;
  } catch (e) {
    return 0;
  }
});
// clang-format on
#else
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}
#endif
}  // namespace

bool WebRequest::IsWebUrl(std::string_view url) {
  // The parsers below take C strings, which end at the first NUL, so anything after one would go
  // unchecked.
  if (url.empty() || url.find('\0') != std::string_view::npos) return false;
#ifdef __EMSCRIPTEN__
  return BrowserIsWebUrl(std::string(url).c_str()) != 0;
#else
  CURLU* h = curl_url();
  if (!h) return false;
  bool ok = false;
  std::string text(url);
  if (curl_url_set(h, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK) {
    char* scheme = nullptr;
    char* host = nullptr;
    if (curl_url_get(h, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(h, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
      std::string s = Lower(scheme);
      ok = (s == "http" || s == "https") && host && *host;
    }
    curl_free(scheme);
    curl_free(host);
  }
  curl_url_cleanup(h);
  return ok;
#endif
}

std::unique_ptr<WebRequest> WebRequest::Start(const std::string& url, float timeoutSeconds, size_t maxBytes,
                                              bool connectOnly) {
  auto job = std::make_shared<WebJob>();
  job->url = url;
  // At least 1 ms: 2.5 seconds gives 2500, while 0.0004 would be cut to 0.
  job->timeoutMs = std::max(1L, static_cast<long>(timeoutSeconds * 1000.0f));
  job->maxBytes = maxBytes;
  job->connectOnly = connectOnly;
  std::unique_ptr<WebRequest> request(new WebRequest(url, job));
  if (!IsWebUrl(url)) {
    job->error = WebError::Refused;
    job->errorText = "refused: only http and https addresses are allowed";
    job->done.store(true);
    // Set here so that Poll() does not log the failure a second time; submitted_ stays false, so
    // the destructor has nothing to cancel.
    request->finished_ = true;
    Log::Error("web: " + url + ": " + job->errorText);
    return request;
  }
  WebWorker::Instance().Submit(job);
  request->submitted_ = true;
  return request;
}

std::unique_ptr<WebRequest> WebRequest::Get(const std::string& url, const Options& options) {
  return Start(url, options.timeoutSeconds, options.maxBytes, false);
}

std::unique_ptr<WebRequest> WebRequest::Connect(const std::string& url, float timeoutSeconds) {
  return Start(url, timeoutSeconds, 0, true);
}

WebRequest::~WebRequest() {
  if (submitted_ && !job_->done.load(std::memory_order_acquire)) WebWorker::Instance().Cancel(job_);
}

bool WebRequest::Poll() {
  if (finished_) return true;
  // The acquire load comes before any result is read, so what was written ahead of done is visible
  // here.
  if (!job_->done.load(std::memory_order_acquire)) return false;
  finished_ = true;
  if (job_->error != WebError::None) Log::Error("web: " + url_ + ": " + job_->errorText);
  return true;
}

// In the browser an unfinished request ends as Cancelled, which lets the loop stop at its first
// check.
void WebRequest::Wait() {
#ifdef __EMSCRIPTEN__
  // A page cannot block: the browser hands over the answer only after this frame returns.
  if (!Poll()) WebWorker::Instance().Cancel(job_);
#endif
  while (!Poll()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

const std::string& WebRequest::errorText() const { return finished_ ? job_->errorText : kEmpty; }

const std::string& WebRequest::text() const { return finished_ ? job_->body : kEmpty; }

// A view into the job's body, not a copy: keep the request alive while using it.
std::span<const uint8_t> WebRequest::bytes() const {
  const std::string& b = text();
  return {reinterpret_cast<const uint8_t*>(b.data()), b.size()};
}
