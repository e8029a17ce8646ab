#pragma once
#include <functional>

// Runs the game's frames. On the desktop a plain loop; in the browser the page's animation frames
// call `frame`, since a page must hand control back after every frame. `frame` returns false to
// stop; `finish` then runs once and gives the exit code. In the browser Run never returns: the
// page keeps going after the last frame, and the code goes to the page's Module.onGameExit.
class MainLoop {
 public:
  static int Run(std::function<bool()> frame, std::function<int()> finish);
  // True where the host already paces frames to the display, so the caller must not sleep.
  static bool HostPaced();
};
