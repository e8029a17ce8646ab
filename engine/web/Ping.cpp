#include "engine/web/Ping.h"

#include "engine/web/WebRequest.h"

Ping::Ping(const std::string& address, float limitSeconds) : address_(address) {
  http_ = WebRequest::IsWebUrl(address);
  if (http_) {
    // Only the fact of an answer matters: a body past the limit is still an answer.
    request_ = WebRequest::Get(address, WebRequest::Options{.timeoutSeconds = limitSeconds, .maxBytes = 1u << 20});
  } else {
    std::string url = "http://" + address;
    if (address.find(':') == std::string::npos || address.back() == ']') url += ":80";
    request_ = WebRequest::Connect(url, limitSeconds);
  }
}

Ping::~Ping() = default;

bool Ping::isDone() { return request_->Poll(); }

bool Ping::answered() {
  if (!isDone()) return false;
  WebError e = request_->error();
  return e == WebError::None || (http_ && e == WebError::TooLarge);
}
