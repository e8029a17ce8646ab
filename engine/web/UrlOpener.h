#pragma once
#include <functional>
#include <string>

// Opens a web address in the player's browser: http and https only, handed to SDL (which starts
// the system's opener directly, never through a shell). Anything else is refused with a log line.
class UrlOpener {
 public:
  // False when refused or when the system could not open it.
  static bool Open(const std::string& url);
  // Tests (and headless runs) take the addresses that passed the check instead of a browser;
  // an empty function goes back to SDL.
  static void SetHandler(std::function<bool(const std::string&)> handler);
};
