#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "scenes/LevelMap.h"
#include "scenes/LevelScenes.h"

namespace {
// Tiled's command-line renderer, when the machine has it (Debian's package "tiled").
std::string Rasterizer() {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin";
  for (size_t start = 0; start <= dirs.size();) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::filesystem::path p = std::filesystem::path(dirs.substr(start, end - start)) / "tmxrasterizer";
    std::error_code ec;
    if (std::filesystem::exists(p, ec)) return p.string();
    start = end + 1;
  }
  return {};
}

SDL_Surface* LoadRgba(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return nullptr;
  SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  return image;
}

Uint32 PixelAt(SDL_Surface* s, int x, int y) {
  Uint32 pixel = 0;
  if (x >= 0 && y >= 0 && x < s->w && y < s->h)
    std::memcpy(&pixel, static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4, 4);
  return pixel;
}
}  // namespace

// Each level opens in the map editor: its renderer draws the map, and the ground shows where the
// game has ground (the tileset and its picture were found).
TEST(Tiled, RendersEveryLevelMap) {
  const std::string tool = Rasterizer();
  if (tool.empty()) GTEST_SKIP() << "tmxrasterizer is not installed (Debian package tiled); maps not rendered";
  SDL_Surface* tiles = LoadRgba(BRICKLEAP_SOURCE_DIR "/data/levels/tiles.png");
  ASSERT_NE(tiles, nullptr) << "data/levels/tiles.png: " << IMG_GetError();
  const int columns = tiles->w / LevelMap::kTilePixels;
  int rendered = 0;
  for (int n = 1; n <= LevelScenes::kLevels; ++n) {
    const std::string map = LevelScenes::MapPath(n);
    if (!std::filesystem::exists(map)) continue;
    std::string error;
    auto level = LevelMap::Load(map, error);
    ASSERT_TRUE(level) << error;
    // Named for this process: test runs of other build trees may render at the same time.
    const std::string out = testing::TempDir() + "/level" + std::to_string(n) + "-" + std::to_string(getpid()) + ".png";
    std::filesystem::remove(out);
    const std::string command = "QT_QPA_PLATFORM=offscreen \"" + tool + "\" \"" + map + "\" \"" + out +
                                "\" 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    SDL_Surface* image = LoadRgba(out);
    ASSERT_NE(image, nullptr) << out << ": " << IMG_GetError();
    EXPECT_EQ(image->w, level->width * LevelMap::kTilePixels) << map;
    EXPECT_EQ(image->h, level->height * LevelMap::kTilePixels) << map;
    // Ground cells look in the editor as the tileset's picture shows them, where no object's box or its
    // outline (a few pixels wide) is drawn over them: a full-height area, lava pictures on the ground.
    auto underAnObject = [&](int px, int py) {
      constexpr float kOutline = 3;
      for (const auto& o : level->objects)
        if (!o.point && o.points.empty() && px >= o.x - kOutline && px <= o.x + o.width + kOutline &&
            py >= o.y - kOutline && py <= o.y + o.height + kOutline)
          return true;
      return false;
    };
    int cells = 0, drawn = 0;
    for (const auto& layer : level->tileLayers) {
      if (layer.kind != LevelMap::LayerKind::Ground) continue;
      for (size_t i = 0; i < layer.gids.size(); ++i) {
        if (!layer.gids[i] || layer.flips[i]) continue;
        const int x = static_cast<int>(i) % level->width, y = static_cast<int>(i) / level->width;
        if (underAnObject(x * 16 + 8, y * 16 + 8)) continue;
        const int id = static_cast<int>(layer.gids[i]) - 1;
        ++cells;
        drawn += PixelAt(image, x * 16 + 8, y * 16 + 8) == PixelAt(tiles, id % columns * 16 + 8, id / columns * 16 + 8);
      }
    }
    EXPECT_GT(cells, 0) << map;
    EXPECT_EQ(drawn, cells) << map << ": ground cells the editor drew otherwise than the tileset";
    SDL_FreeSurface(image);
    std::filesystem::remove(out);
    ++rendered;
  }
  SDL_FreeSurface(tiles);
  EXPECT_GE(rendered, 1);
}
