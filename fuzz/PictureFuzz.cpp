#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>

#include "engine/Limits.h"
#include "engine/render/PictureHeader.h"

// A downloaded picture: its header, then the decode the game does once the header passed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto header = PictureHeader::Read(data, size);
  if (!header || header->width < 1 || header->height < 1 || header->width > Limits::kPictureSide ||
      header->height > Limits::kPictureSide)
    return 0;
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (SDL_Surface* s = rw ? IMG_LoadTyped_RW(rw, 1, header->type) : nullptr) SDL_FreeSurface(s);
  return 0;
}
