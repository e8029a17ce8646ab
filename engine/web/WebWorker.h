#pragma once
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/web/WebJob.h"

// The one background thread that runs every transfer, through one libcurl multi handle. It never
// touches the game: results are left in the job for the main thread to poll. Nothing here logs,
// because the log belongs to the main thread.
class WebWorker {
 public:
  static WebWorker& Instance();
  ~WebWorker();
  WebWorker(const WebWorker&) = delete;
  WebWorker& operator=(const WebWorker&) = delete;

  void Submit(std::shared_ptr<WebJob> job);
  // The job ends soon as Cancelled (unless it had already finished).
  void Cancel(const std::shared_ptr<WebJob>& job);

 private:
  WebWorker();
  void Run();
  void Wake();

  std::mutex mutex_;
  std::vector<std::shared_ptr<WebJob>> incoming_;
  bool stop_ = false;
  void* multi_ = nullptr;  // CURLM*
  std::thread thread_;
};
