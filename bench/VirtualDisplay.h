#pragma once
#include <sys/types.h>

#include <memory>
#include <string>

class WindowBackend;

// An X display for benchmarks that open a window on a machine without one: Xvfb started on a free
// display number and named in DISPLAY while this lives. Nothing happens when DISPLAY is already set.
class VirtualDisplay {
 public:
  VirtualDisplay();
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  bool available() const { return available_; }
  const std::string& why() const { return why_; }  // when not available

  // The game's window on this display, without vsync so frames are not held to the display's rate;
  // null, with the reason in why, when there is no display or the window cannot be opened.
  std::unique_ptr<WindowBackend> OpenWindow(std::string& why) const;

 private:
  pid_t pid_ = -1;
  bool available_ = false;
  std::string why_;
};
