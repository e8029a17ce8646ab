/*
 * Finds the benchmarks an X display to draw on: a DISPLAY already set is used as it is, otherwise
 * a child Xvfb is started and DISPLAY pointed at it. The constructor settles the outcome once, and
 * OpenWindow turns a failure into the stored reason. The destructor ends only a server started
 * here, so windows and SDL must be closed before it runs.
 */
#include "bench/VirtualDisplay.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include <SDL.h>

#include "engine/backend/WindowBackend.h"

VirtualDisplay::VirtualDisplay() {
  const char* display = std::getenv("DISPLAY");
  if (display && *display) {
    available_ = true;
    return;
  }
  const char* xvfb = nullptr;
  for (const char* c : {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"})
    if (access(c, X_OK) == 0) xvfb = c;
  if (!xvfb) {
    why_ = "no display and no Xvfb to make one";
    return;
  }
  int number = 90;
  struct stat st;
  // Either a socket or a lock file marks a number as taken: with X90 and .X91-lock present, the
  // server gets :92.
  while (number < 200 && (stat(("/tmp/.X11-unix/X" + std::to_string(number)).c_str(), &st) == 0 ||
                          stat(("/tmp/.X" + std::to_string(number) + "-lock").c_str(), &st) == 0))
    ++number;
  const std::string name = ":" + std::to_string(number);
  pid_ = fork();
  if (pid_ == 0) {
    int devnull = open("/dev/null", O_WRONLY);
    if (devnull >= 0) dup2(devnull, 2), dup2(devnull, 1);
    execl(xvfb, "Xvfb", name.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp", static_cast<char*>(nullptr));
    // Unlike exit, this leaves the parent's copied stdio buffers unflushed and its exit handlers
    // unrun.
    _exit(127);
  }
  if (pid_ < 0) {
    why_ = "cannot start Xvfb";
    return;
  }
  const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
  // The socket shows that the server is up; 100 waits of 50 ms give it about five seconds.
  for (int i = 0; i < 100 && stat(socket.c_str(), &st) != 0; ++i) usleep(50 * 1000);
  if (stat(socket.c_str(), &st) != 0) {
    why_ = "Xvfb did not come up";
    return;
  }
  setenv("DISPLAY", name.c_str(), 1);
  available_ = true;
}

VirtualDisplay::~VirtualDisplay() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
}

std::unique_ptr<WindowBackend> VirtualDisplay::OpenWindow(std::string& why) const {
  if (!available_) {
    why = why_;
    return nullptr;
  }
  if (!WindowBackend::StartSdl()) {
    why = std::string("video could not start: ") + SDL_GetError();
    return nullptr;
  }
  auto window = std::make_unique<WindowBackend>(WindowBackend::Options{.vsync = false});
  if (!window->ok()) {
    why = "the window could not be opened";
    return nullptr;
  }
  return window;
}
