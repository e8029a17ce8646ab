/*
 * Learns from a short-lived child process how GL would draw. Start forks the child, which tries a
 * hidden window and renderer, then answers by exit code, with the driver's name in a pipe. Wait
 * collects both once and keeps them in the statics below for later calls.
 */
#include "engine/backend/GlProbe.h"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstring>
#include <thread>

namespace {
pid_t g_child = -1;
int g_pipe = -1;  // the child writes the GL renderer's name here
bool g_answered = false;
GlProbe::Verdict g_verdict = GlProbe::Verdict::Unknown;
std::string g_name;

// Exit codes of the child.
constexpr int kAccelerated = 10, kSoftware = 11, kNone = 12;

[[noreturn]] void Child(int out) {
  // Nothing of the parent's runs here: no atexit handlers, no buffers flushed twice.
  if (SDL_Init(SDL_INIT_VIDEO) != 0) _exit(1);
  SDL_Window* window = SDL_CreateWindow("probe", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  // Without a window the question was never put, so code 1 leaves the verdict Unknown; a window
  // without a renderer is a real None.
  if (!renderer) _exit(window ? kNone : 1);
  std::string name;
  if (!GlProbe::DrawsInSoftware(renderer, name)) _exit(kAccelerated);
  ssize_t written = write(out, name.data(), name.size());
  (void)written;
  _exit(kSoftware);
}
}  // namespace

void GlProbe::Start() {
  if (g_child > 0 || g_answered || SDL_GetHint(SDL_HINT_RENDER_DRIVER)) return;
  int fds[2];
  if (pipe(fds) != 0) return;
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    int devnull = open("/dev/null", O_WRONLY);
    if (devnull >= 0) dup2(devnull, 1), dup2(devnull, 2);
    Child(fds[1]);
  }
  // With the parent's copy of the write end closed, reading an empty pipe gives end of file once
  // the child is gone, instead of blocking.
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    return;
  }
  g_child = pid;
  g_pipe = fds[0];
}

GlProbe::Verdict GlProbe::Wait(std::string* glName) {
  if (!g_answered && g_child > 0) {
    g_answered = true;
    // A driver that hangs must not hold the game: after a few seconds the game asks in-process.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    int status = 0;
    pid_t done = 0;
    while ((done = waitpid(g_child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (done == 0) {
      // SIGKILL cannot be ignored, and the blocking wait then reaps the child so no zombie stays.
      // The verdict remains Unknown.
      kill(g_child, SIGKILL);
      waitpid(g_child, &status, 0);
    } else if (done == g_child && WIFEXITED(status)) {
      switch (WEXITSTATUS(status)) {
        case kAccelerated: g_verdict = Verdict::Accelerated; break;
        case kSoftware: g_verdict = Verdict::Software; break;
        case kNone: g_verdict = Verdict::None; break;
        default: break;
      }
    }
    char buffer[256];
    // The child has exited by now, so the name is already in the pipe. Longer names are cut to 255
    // bytes.
    ssize_t n = g_verdict == Verdict::Software ? read(g_pipe, buffer, sizeof buffer - 1) : 0;
    if (n > 0) g_name.assign(buffer, static_cast<size_t>(n));
    close(g_pipe);
    g_pipe = -1;
    g_child = -1;
  }
  if (glName) *glName = g_name;
  return g_verdict;
}

bool GlProbe::DrawsInSoftware(SDL_Renderer* renderer, std::string& glName) {
  SDL_RendererInfo info;
  // Comparing six characters accepts both "opengl" and "opengles2"; other renderers have no GL
  // string to ask for.
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned kGlRenderer = 0x1F01;
  const auto* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
  if (!name) return false;
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Matched in lower case anywhere in the name, so "LLVMpipe (x)" counts; the caller gets the
  // driver's own spelling.
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software", "gdi generic"})
    if (lower.find(soft) != std::string::npos) {
      glName = name;
      return true;
    }
  return false;
}
