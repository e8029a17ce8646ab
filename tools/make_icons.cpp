// make_icons OUT_DIR APP_ID SIZE...: the desktop icons, the hero drawn from the game's art at each size,
// written as OUT_DIR/<size>x<size>/apps/APP_ID.png (the hicolor theme's layout).
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Log.h"
#include "engine/platform/DataRoot.h"
#include "engine/render/SpriteIcon.h"
#include "engine/render/SpriteLibrary.h"

namespace {
constexpr const char* kSprite = "hero_small_idle";
}

// Returns 2 for bad arguments and 1 when the art or an icon fails. Sizes are handled in order and
// the first failure ends the run, so icons already written stay on disk.
int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: make_icons OUT_DIR APP_ID SIZE...\n");
    return 2;
  }
  Log::SetQuiet(true);
  const std::string out = argv[1], appId = argv[2];
  if (!SpriteLibrary::LoadDirectory(DataPath("art"))) {
    std::fprintf(stderr, "make_icons: the art in %s cannot be read\n", DataPath("art").c_str());
    return 1;
  }
  const Sprite* hero = SpriteLibrary::Find(kSprite);
  if (!hero) {
    std::fprintf(stderr, "make_icons: no sprite named %s in the art\n", kSprite);
    return 1;
  }
  for (int i = 3; i < argc; ++i) {
    // atoi gives 0 for text that does not start with a number, so the one test below turns away
    // words, zero and negatives.
    const int side = std::atoi(argv[i]);
    if (side <= 0) {
      std::fprintf(stderr, "make_icons: '%s' is not a size in pixels\n", argv[i]);
      return 2;
    }
    const std::string size = std::to_string(side) + "x" + std::to_string(side);
    const std::filesystem::path dir = std::filesystem::path(out) / size / "apps";
    std::error_code ec;
    // With ec this overload reports failure without throwing; a directory that could not be made
    // shows up as a failed save below.
    std::filesystem::create_directories(dir, ec);
    SDL_Surface* icon = SpriteIcon::Make(*hero, side);
    const std::string file = (dir / (appId + ".png")).string();
    // The null test comes first, so a missing icon counts as not saved and never reaches
    // IMG_SavePNG, which returns 0 on success.
    const bool saved = icon && IMG_SavePNG(icon, file.c_str()) == 0;
    // Freed before the check so the failure return does not leak it; SDL accepts null here.
    SDL_FreeSurface(icon);
    if (!saved) {
      std::fprintf(stderr, "make_icons: cannot write %s: %s\n", file.c_str(), SDL_GetError());
      return 1;
    }
  }
  return 0;
}
