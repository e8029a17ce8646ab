#pragma once
#include <sys/types.h>

#include <string>

struct SDL_Renderer;

// Asks, in a child process, whether the GL driver would draw on the CPU (a virtual display, a machine
// without a GPU driver). Asking in the game itself would leave the GL libraries, tens of MiB, loaded
// for the whole run although SDL's software renderer then does the drawing. The child starts before
// SDL does, so it runs while the game starts video.
class GlProbe {
 public:
  enum class Verdict {
    Unknown,      // no answer (renderer chosen by hand, no child, no answer in time): ask in-process
    Accelerated,  // a GL renderer on real hardware: use it
    Software,     // GL would rasterise on the CPU: use SDL's software renderer instead
    None,         // no accelerated renderer at all
  };

  // Starts the child once; nothing when the renderer was chosen by hand (SDL_RENDER_DRIVER).
  static void Start();
  // The child's answer, waiting for it when needed; later calls give the same. The GL renderer's name
  // goes to glName when it drew in software.
  static Verdict Wait(std::string* glName = nullptr);
  // In this process: whether a GL renderer's driver rasterises on the CPU, with the driver's name.
  static bool DrawsInSoftware(SDL_Renderer* renderer, std::string& glName);
};
