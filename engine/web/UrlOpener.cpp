/*
 * Checks an address with WebRequest::IsWebUrl, then passes it to the handler if one is set and to
 * SDL otherwise. The check comes first, so the handler gets accepted addresses only and its result
 * becomes the answer.
 */
#include "engine/web/UrlOpener.h"

#include <SDL.h>

#include "engine/Log.h"
#include "engine/web/WebRequest.h"

namespace {
std::function<bool(const std::string&)>& Handler() {
  static std::function<bool(const std::string&)> handler;
  return handler;
}
}  // namespace

void UrlOpener::SetHandler(std::function<bool(const std::string&)> handler) { Handler() = std::move(handler); }

bool UrlOpener::Open(const std::string& url) {
  if (!WebRequest::IsWebUrl(url)) {
    Log::Error("open url: refused '" + url + "': only http and https addresses are opened");
    return false;
  }
  if (Handler()) return Handler()(url);
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Error("open url: " + url + ": " + SDL_GetError());
    return false;
  }
  return true;
}
