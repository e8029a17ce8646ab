#pragma once
#include <optional>
#include <string>

// Files the player hands the game from outside while it runs: dropped on the window, or opened from
// the browser page (which writes the file into the page's file system first and names it here).
// The main loop takes them one at a time.
class OpenedFiles {
 public:
  static void Offer(std::string path);
  static std::optional<std::string> Take();
};
