/*
 * Runs the transfers on one thread through one libcurl multi handle. Submit queues a job and
 * Cancel sets its flag; both then wake the thread. Each pass of Run takes the queued jobs, gives
 * each an easy handle, moves the transfers along, finishes those that ended or were cancelled, and
 * sleeps until there is activity, a wake-up or a second has passed. The mutex covers the queue and
 * the stop flag, while a job's own flags are atomic. Finish writes a job's outcome and marks it
 * done.
 */
#include "engine/web/WebWorker.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {
// What must stay alive and in place while libcurl works on a transfer. libcurl holds the address
// of errorBuffer, so these live behind unique_ptr and do not move when the vector grows; the
// shared job keeps the body's target alive even if the request is dropped.
struct Active {
  CURL* easy;
  std::shared_ptr<WebJob> job;
  char errorBuffer[CURL_ERROR_SIZE];
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* job = static_cast<WebJob*>(user);
  size_t n = size * count;
  if (job->cancelled.load(std::memory_order_relaxed)) return 0;
  // Counted here because a server need not announce the length beforehand. With a limit of 1000
  // and 900 bytes held, a chunk of 100 is taken and one of 101 ends the transfer.
  if (job->body.size() + n > job->maxBytes) {
    job->overLimit = true;
    return 0;  // ends the transfer with a write error
  }
  job->body.append(data, n);
  return n;
}

// Loopback never goes through a proxy; whatever the user set for other hosts still holds.
std::string NoProxyList() {
  std::string list = "localhost,127.0.0.1,::1";
  for (const char* name : {"no_proxy", "NO_PROXY"})
    if (const char* v = std::getenv(name); v && *v) return std::string(v) + "," + list;
  return list;
}

void Finish(Active& a, CURLcode code) {
  WebJob& job = *a.job;
  long status = 0;
  curl_easy_getinfo(a.easy, CURLINFO_RESPONSE_CODE, &status);
  job.status = status;
  // The order of the tests matters: WriteBody stops a cancelled or oversized transfer in the same
  // way, as a write error, so the job's own flags are read before the code can fall through to
  // Network.
  if (job.cancelled.load()) {
    job.error = WebError::Cancelled;
    job.errorText = "cancelled";
  } else if (code == CURLE_OK) {
    job.error = WebError::None;
  } else if (job.overLimit || code == CURLE_FILESIZE_EXCEEDED) {
    job.error = WebError::TooLarge;
    job.errorText = "the answer is larger than " + std::to_string(job.maxBytes) + " bytes";
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    job.error = WebError::Timeout;
    job.errorText = "no answer within " + std::to_string(job.timeoutMs) + " ms";
  } else if (code == CURLE_UNSUPPORTED_PROTOCOL) {
    job.error = WebError::Refused;
    job.errorText = "refused: only http and https are allowed (" + std::string(a.errorBuffer) + ")";
  } else {
    job.error = WebError::Network;
    job.errorText = a.errorBuffer[0] ? a.errorBuffer : curl_easy_strerror(code);
  }
  // A failed transfer may have left part of a body, which must not pass for an answer.
  if (job.error != WebError::None) job.body.clear();
  // Must stay the last write: from here on the main thread may read the results, and the release
  // makes all the writes above visible to it.
  job.done.store(true, std::memory_order_release);
}
}  // namespace

WebWorker& WebWorker::Instance() {
  static WebWorker worker;
  return worker;
}

WebWorker::WebWorker() {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  multi_ = curl_multi_init();
  // Started last, because Run uses the multi handle from its first pass.
  thread_ = std::thread([this] { Run(); });
}

WebWorker::~WebWorker() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  Wake();
  // The thread must have ended before the multi handle it uses is cleaned up. The wake-up spares
  // the wait for the poll to time out.
  if (thread_.joinable()) thread_.join();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void WebWorker::Submit(std::shared_ptr<WebJob> job) {
  {
    std::lock_guard lock(mutex_);
    incoming_.push_back(std::move(job));
  }
  Wake();
}

void WebWorker::Cancel(const std::shared_ptr<WebJob>& job) {
  // Only the flag is set here, and Run does the ending on its own thread. That also covers a job
  // still in the queue, which is ended once Run has taken it up.
  job->cancelled.store(true);
  Wake();
}

// libcurl allows this multi call from another thread. A wake-up sent while Run is not polling
// makes its next poll return at once, so a job queued just before the sleep is not held up.
void WebWorker::Wake() { curl_multi_wakeup(static_cast<CURLM*>(multi_)); }

void WebWorker::Run() {
  CURLM* multi = static_cast<CURLM*>(multi_);
  const std::string noProxy = NoProxyList();
  std::vector<std::unique_ptr<Active>> active;
  for (;;) {
    std::vector<std::shared_ptr<WebJob>> taken;
    {
      std::lock_guard lock(mutex_);
      if (stop_) break;
      taken.swap(incoming_);
    }
    for (auto& job : taken) {
      auto a = std::make_unique<Active>();
      a->errorBuffer[0] = 0;
      a->job = std::move(job);
      a->easy = curl_easy_init();
      CURL* e = a->easy;
      curl_easy_setopt(e, CURLOPT_URL, a->job->url.c_str());
      curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
      curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
      curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
      curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
      curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, a->job->timeoutMs);
      curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, a->job->timeoutMs);
      // Keeps libcurl from using signals for its timeouts, which do not suit a program with
      // several threads.
      curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
      curl_easy_setopt(e, CURLOPT_NOPROXY, noProxy.c_str());
      curl_easy_setopt(e, CURLOPT_USERAGENT, "brickleap");
      curl_easy_setopt(e, CURLOPT_ERRORBUFFER, a->errorBuffer);
      curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(a->job->maxBytes));
      curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, WriteBody);
      curl_easy_setopt(e, CURLOPT_WRITEDATA, a->job.get());
      if (a->job->connectOnly) curl_easy_setopt(e, CURLOPT_CONNECT_ONLY, 1L);
      curl_multi_add_handle(multi, e);
      active.push_back(std::move(a));
    }

    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      for (auto& a : active)
        if (a && a->easy == msg->easy_handle) {
          // Finish reads the status from the easy handle, so it has to run before the cleanup. The
          // slot is then emptied rather than erased, because the loop is still walking the vector.
          Finish(*a, msg->data.result);
          curl_multi_remove_handle(multi, a->easy);
          curl_easy_cleanup(a->easy);
          a.reset();
        }
    }
    for (auto& a : active)
      if (a && a->job->cancelled.load()) {
        Finish(*a, CURLE_ABORTED_BY_CALLBACK);
        curl_multi_remove_handle(multi, a->easy);
        curl_easy_cleanup(a->easy);
        a.reset();
      }
    active.erase(std::remove(active.begin(), active.end(), nullptr), active.end());
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  for (auto& a : active) {
    // On shutdown the transfers under way end as Cancelled, so that whoever polls them sees them
    // done. Their handles leave the multi handle before the destructor cleans it up.
    a->job->cancelled.store(true);
    Finish(*a, CURLE_ABORTED_BY_CALLBACK);
    curl_multi_remove_handle(multi, a->easy);
    curl_easy_cleanup(a->easy);
  }
}
