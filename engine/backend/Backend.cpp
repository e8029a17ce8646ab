/*
 * Saves a captured frame as a PNG, logging whichever step fails and freeing the surface after the
 * write, whether or not it succeeded.
 */
#include "engine/backend/Backend.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Log.h"

bool Backend::SaveScreenshot(const std::string& path) {
  SDL_Surface* shot = Capture();
  if (!shot) {
    Log::Error(std::string("cannot read back the frame: ") + SDL_GetError());
    return false;
  }
  bool ok = IMG_SavePNG(shot, path.c_str()) == 0;
  if (!ok) Log::Error("cannot write screenshot " + path + ": " + IMG_GetError());
  SDL_FreeSurface(shot);
  return ok;
}
