#pragma once
#include <memory>
#include <string>

class WebRequest;

// "Is anybody out there": a short probe of a configured address, answered in the background and
// polled on the main thread. "host" or "host:port" (port 80 when none) is a plain TCP connect; an
// http or https address is an HTTP request whose answer, whatever its status, counts. The probe
// gives up after its limit.
class Ping {
 public:
  static constexpr float kLimitSeconds = 5.0f;

  explicit Ping(const std::string& address, float limitSeconds = kLimitSeconds);
  ~Ping();
  Ping(const Ping&) = delete;
  Ping& operator=(const Ping&) = delete;

  // Main thread: true once answered, failed or out of time.
  bool isDone();
  // Done, and something answered.
  bool answered();
  const std::string& address() const { return address_; }

 private:
  std::string address_;
  std::unique_ptr<WebRequest> request_;
  bool http_ = false;
};
