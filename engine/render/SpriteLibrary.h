#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

struct SDL_Surface;

// Every sprite of the game, built at start from the text art in data/art/. Sprites keep their address
// for the life of the program, so components may hold them by pointer.
class SpriteLibrary {
 public:
  // Loads every .art file of the folder; false (with a log line) for a file that cannot be read.
  // A file already loaded is skipped, so scenes may call this again.
  static bool LoadDirectory(const std::string& folder);
  // Loads one art text (for tests); origin names it in error lines. False when any line was wrong; the
  // sprites that were right still load.
  static bool LoadText(std::string_view text, const std::string& origin);
  static const Sprite* Find(std::string_view name);
  static std::vector<const Sprite*> All();
  static SDL_Surface* Sheet(int index);
  static int SheetCount();
  static const std::string& SheetName(int index);  // the name given by the art's 'sheet' line
  static uint64_t Revision();                      // grows whenever sheets are added, so renderers remake textures
};
