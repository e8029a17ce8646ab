#pragma once
#include <atomic>
#include <cstddef>
#include <string>

// Why a web request ended without an answer.
enum class WebError { None, Refused, Timeout, TooLarge, Network, Cancelled };

// One transfer as the worker thread sees it. The main thread fills the first block, hands the job
// over, and reads the rest only after `done` reads true.
struct WebJob {
  std::string url;
  long timeoutMs = 10000;
  size_t maxBytes = 0;
  bool connectOnly = false;  // a TCP connect and nothing more (the connectivity probe)

  std::string body;
  long status = 0;
  WebError error = WebError::None;
  std::string errorText;
  bool overLimit = false;  // the body went past maxBytes

  std::atomic<bool> cancelled{false};
  std::atomic<bool> done{false};
};
