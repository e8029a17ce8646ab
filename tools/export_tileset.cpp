// Writes the map editor's tileset, data/levels/tiles.tsj and tiles.png, from the game's own art, so
// that the level maps open in the editor with the pictures the game draws. Each tile names its art
// sprite; the game reads that name, never the picture. New tiles go at the end: maps refer to tiles by
// their place in the set.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/DataRoot.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"

namespace {
const char* const kTiles[] = {
    // Level tiles.
    "ground_top",
    "ground_fill",
    "brick",
    "hard_block",
    "question_block_0",
    "question_block_used",
    "pipe_top_left",
    "pipe_top_right",
    "pipe_body_left",
    "pipe_body_right",
    // Pictures of objects, for tile objects in the editor.
    "coin_0",
    "walker_walk_0",
    "mushroom_red",
    "mushroom_green",
    "fire_flower_0",
    "star_0",
    "trundle_walk_0",
    "spiny_walk_0",
    "tortans_walk_0",
    "tortans_fly_0",
    "tortans_hop_0",
    "beetle_walk_0",
    "bridge",
};
constexpr int kColumns = 8, kCell = 16;
}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? std::string(argv[1]) : DataPath("levels");
  if (!SpriteLibrary::LoadDirectory(DataPath("art")) || !SpriteLibrary::LoadDirectory(DataPath("levels"))) {
    std::fprintf(stderr, "export_tileset: the art in data/art or data/levels cannot be read\n");
    return 2;
  }
  const int count = static_cast<int>(std::size(kTiles));
  const int rows = (count + kColumns - 1) / kColumns;
  SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, kColumns * kCell, rows * kCell, 32, SDL_PIXELFORMAT_RGBA32);
  if (!image) {
    std::fprintf(stderr, "export_tileset: %s\n", SDL_GetError());
    return 2;
  }
  SDL_FillRect(image, nullptr, SDL_MapRGBA(image->format, 0, 0, 0, 0));
  nlohmann::json tiles = nlohmann::json::array();
  for (int i = 0; i < count; ++i) {
    const Sprite* s = SpriteLibrary::Find(kTiles[i]);
    if (!s || s->w > kCell || s->h > kCell) {
      std::fprintf(stderr, "export_tileset: no tile-sized sprite %s\n", kTiles[i]);
      return 2;
    }
    SDL_Surface* sheet = SpriteLibrary::Sheet(s->sheet);
    SDL_SetSurfaceBlendMode(sheet, SDL_BLENDMODE_NONE);
    SDL_Rect src{s->x, s->y, s->w, s->h};
    // Smaller pictures sit in the middle of their cell, on its bottom when they stand on their feet.
    const bool standing = s->pivotY == 0;
    SDL_Rect dst{(i % kColumns) * kCell + (kCell - s->w) / 2,
                 (i / kColumns) * kCell + (standing ? kCell - s->h : (kCell - s->h) / 2), s->w, s->h};
    SDL_BlitSurface(sheet, &src, image, &dst);
    tiles.push_back({{"id", i}, {"properties", {{{"name", "sprite"}, {"type", "string"}, {"value", kTiles[i]}}}}});
  }
  const std::string png = folder + "/tiles.png";
  if (IMG_SavePNG(image, png.c_str()) != 0) {
    std::fprintf(stderr, "export_tileset: cannot write %s: %s\n", png.c_str(), IMG_GetError());
    return 2;
  }
  SDL_FreeSurface(image);
  nlohmann::ordered_json set;
  set["type"] = "tileset";
  set["version"] = "1.8";
  set["tiledversion"] = "1.8.2";
  set["name"] = "tiles";
  set["tilewidth"] = kCell;
  set["tileheight"] = kCell;
  set["tilecount"] = count;
  set["columns"] = kColumns;
  set["margin"] = 0;
  set["spacing"] = 0;
  set["image"] = "tiles.png";
  set["imagewidth"] = kColumns * kCell;
  set["imageheight"] = rows * kCell;
  set["tiles"] = tiles;
  std::ofstream out(folder + "/tiles.tsj");
  out << set.dump(1) << "\n";
  if (!out) {
    std::fprintf(stderr, "export_tileset: cannot write %s/tiles.tsj\n", folder.c_str());
    return 2;
  }
  std::printf("wrote %s and tiles.tsj (%d tiles)\n", png.c_str(), count);
  return 0;
}
