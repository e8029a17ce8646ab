// The browser's WebWorker: the page's fetch carries every transfer and calls back on the main
// thread, so there is no thread and no libcurl. Results land in the job as on the desktop.
#include "engine/web/WebWorker.h"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>
#include <map>
#include <string>

namespace {
struct Transfer {
  std::shared_ptr<WebJob> job;
  double started = 0;
};

// Transfers still under way; one that was cancelled is gone from here, so a late callback for it is
// ignored.
std::map<emscripten_fetch_t*, Transfer>& Active() {
  static std::map<emscripten_fetch_t*, Transfer> active;
  return active;
}

void Finish(emscripten_fetch_t* fetch, bool answered) {
  auto it = Active().find(fetch);
  if (it == Active().end()) return;
  Transfer t = std::move(it->second);
  Active().erase(it);
  WebJob& job = *t.job;
  job.status = fetch->status;
  if (answered || fetch->status != 0) {
    // Any HTTP answer counts as an answer; its status tells the caller the rest, as with libcurl.
    if (!job.connectOnly && static_cast<size_t>(fetch->numBytes) > job.maxBytes) {
      job.overLimit = true;
      job.error = WebError::TooLarge;
      job.errorText = "the answer is larger than " + std::to_string(job.maxBytes) + " bytes";
    } else if (!job.connectOnly && fetch->data) {
      job.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    }
  } else if (emscripten_get_now() - t.started >= static_cast<double>(job.timeoutMs)) {
    job.error = WebError::Timeout;
    job.errorText = "no answer within " + std::to_string(job.timeoutMs) + " ms";
  } else {
    job.error = WebError::Network;
    job.errorText = std::string("the browser could not fetch it") + (fetch->statusText[0] ? ": " : "") +
                    fetch->statusText;
  }
  job.done.store(true, std::memory_order_release);
  emscripten_fetch_close(fetch);
}

void OnSuccess(emscripten_fetch_t* fetch) { Finish(fetch, true); }
void OnError(emscripten_fetch_t* fetch) { Finish(fetch, false); }
}  // namespace

WebWorker& WebWorker::Instance() {
  static WebWorker worker;
  return worker;
}

WebWorker::WebWorker() = default;

WebWorker::~WebWorker() {
  for (auto& [fetch, t] : Active()) {
    t.job->cancelled.store(true);
    t.job->error = WebError::Cancelled;
    t.job->errorText = "cancelled";
    t.job->done.store(true);
  }
}

void WebWorker::Submit(std::shared_ptr<WebJob> job) {
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  // A connect-only probe asks for the headers alone: an answer of any kind means someone is there.
  std::strcpy(attr.requestMethod, job->connectOnly ? "HEAD" : "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = static_cast<unsigned long>(job->timeoutMs);
  attr.onsuccess = OnSuccess;
  attr.onerror = OnError;
  double started = emscripten_get_now();
  emscripten_fetch_t* fetch = emscripten_fetch(&attr, job->url.c_str());
  if (!fetch) {
    job->error = WebError::Network;
    job->errorText = "the browser refused to start the request";
    job->done.store(true);
    return;
  }
  // The callbacks never run before this frame ends, so registering now is in time.
  Active()[fetch] = Transfer{std::move(job), started};
}

void WebWorker::Cancel(const std::shared_ptr<WebJob>& job) {
  job->cancelled.store(true);
  for (auto it = Active().begin(); it != Active().end(); ++it) {
    if (it->second.job != job) continue;
    emscripten_fetch_t* fetch = it->first;
    Active().erase(it);
    job->error = WebError::Cancelled;
    job->errorText = "cancelled";
    job->done.store(true, std::memory_order_release);
    emscripten_fetch_close(fetch);
    return;
  }
}

void WebWorker::Run() {}

void WebWorker::Wake() {}
