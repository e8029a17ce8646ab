// A tile layer drawn from its kept chunks looks, pixel for pixel, as drawn cell by cell: wherever the
// view stands, with mirrored and turned cells, stretched and scaled art, a tint, see-through art that
// the chunks leave to the cells, over and under other drawing, and after a cell is set.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/TileLayerRenderer.h"

namespace {
// Named apart from other tests' sprites: the library is one for the whole test program.
const Sprite* Art(const std::string& name) {
  static bool loaded = [] {
    std::string text = "sheet tile_chunk_test\nunits_per_pixel 0.01\npalette\n  R ff0000\n  B 2040ff\n  G 00c020\n";
    text += "  Y ffe000\n  C ffffff80\nend\n";
    // Solid, holed, lopsided (so every turn and mirror shows), half size, wide, and see-through.
    text += "sprite chunk_solid\n";
    for (int i = 0; i < 16; ++i) text += "  " + std::string(16, i < 8 ? 'R' : 'B') + "\n";
    text += "end\nsprite chunk_holed\n";
    for (int i = 0; i < 16; ++i) text += "  " + std::string(i % 4 == 0 ? "...." : "GGGG") + std::string(12, 'Y') + "\n";
    text += "end\nsprite chunk_corner\n";
    for (int i = 0; i < 16; ++i)
      text += "  " + std::string(static_cast<size_t>(i + 1), 'R') + std::string(15 - i, '.') + "\n";
    text += "end\nsprite chunk_small\n";
    for (int i = 0; i < 8; ++i) text += "  " + std::string(8, i % 2 ? 'G' : 'Y') + "\n";
    text += "end\nsprite chunk_wide\n";
    for (int i = 0; i < 8; ++i) text += "  " + std::string(16, i < 4 ? 'B' : 'Y') + "\n";
    text += "end\nsprite chunk_glass\n";
    for (int i = 0; i < 16; ++i) text += "  " + std::string(16, 'C') + "\n";
    text += "end\n";
    return SpriteLibrary::LoadText(text, "tile_chunk_test.art");
  }();
  EXPECT_TRUE(loaded);
  return SpriteLibrary::Find("chunk_" + name);
}

struct Scene {
  HeadlessBackend backend;
  World world{3};
  Camera* camera;
  TileLayerRenderer* tiles;
  explicit Scene(Color tint = {255, 255, 255, 255}) {
    GameObject* cam = world.CreateObject("Camera");
    camera = cam->AddComponent<Camera>();
    camera->background = {30, 30, 60, 255};
    // Something under the layer and something over it, both off the art grid.
    GameObject* under = world.CreateObject("under");
    under->transform().setPosition({0.4f, 0.3f, 5});
    under->transform().setLocalScale({1.25f, 1.25f, 1});
    auto* u = under->AddComponent<SpriteRenderer>();
    u->sprite = Art("glass");
    u->sortingOrder = -1;
    GameObject* over = world.CreateObject("over");
    over->transform().setPosition({1.1f, 0.5f, 0});
    over->AddComponent<SpriteRenderer>()->sprite = Art("corner");
    over->GetComponent<SpriteRenderer>()->sortingOrder = 1;

    GameObject* g = world.CreateObject("tiles");
    g->transform().setPosition({-0.8f, -0.8f, 1});
    tiles = g->AddComponent<TileLayerRenderer>();
    tiles->width = 40;
    tiles->height = 20;
    tiles->cellUnits = 0.16f;
    tiles->tint = tint;
    tiles->cells.assign(800, nullptr);
    tiles->flips.assign(800, 0);
    const char* kinds[] = {"solid", "holed", "corner", "small", "wide"};
    for (int i = 0; i < 800; ++i) {
      if (i % 7 == 0) continue;
      tiles->cells[static_cast<size_t>(i)] = Art(kinds[(i / 3) % 5]);
      tiles->flips[static_cast<size_t>(i)] = static_cast<uint8_t>(i % 8);
    }
    // One see-through cell: its chunk is drawn cell by cell, the others from pictures.
    tiles->cells[static_cast<size_t>(5 * 40 + 3)] = Art("glass");
  }
  std::vector<uint32_t> Draw(bool cached, float x, float y) {
    tiles->cached = cached;
    camera->transform().setPosition({x, y, -10});
    backend.BeginFrame();
    world.Service<RenderSystem>().Render(backend.canvas());
    backend.Present();
    SDL_Surface* s = backend.surface();
    std::vector<uint32_t> out(static_cast<size_t>(s->w) * s->h);
    for (int row = 0; row < s->h; ++row)
      std::memcpy(out.data() + static_cast<size_t>(row) * s->w, static_cast<const uint8_t*>(s->pixels) + row * s->pitch,
                  static_cast<size_t>(s->w) * 4);
    return out;
  }
  // The first pixel where the two ways differ, or -1.
  long Differs(float x, float y) {
    const std::vector<uint32_t> chunked = Draw(true, x, y), cells = Draw(false, x, y);
    for (size_t i = 0; i < cells.size(); ++i)
      if (chunked[i] != cells[i]) return static_cast<long>(i);
    return -1;
  }
};

TEST(TileChunks, LookAsDrawnCellByCellWhereverTheViewStands) {
  struct Case {
    const char* what;
    Color tint;
  };
  for (const Case& c : {Case{"plain", {255, 255, 255, 255}}, Case{"tinted", {200, 150, 255, 255}},
                        Case{"see-through tint", {255, 255, 255, 180}}}) {
    Scene s(c.tint);
    // Across chunk edges, between art pixels (the view snaps), and past the layer's ends.
    for (float x : {0.0f, 0.013f, 0.64f, 1.2837f, 2.5f, 4.9f})
      for (float y : {0.0f, 0.291f, 1.2f, 2.6f}) {
        const long at = s.Differs(x, y);
        s.Draw(true, x, y);
        EXPECT_EQ(s.tiles->chunksDrawn() > 0, c.tint.a == 255) << c.what << ": pictures of chunks drawn";
        EXPECT_EQ(at, -1) << c.what << " view at " << x << ", " << y << ": first differing pixel " << at % 1280 << ", "
                          << at / 1280;
      }
  }
}

TEST(TileChunks, ShowACellSetAfterTheyWereMade) {
  Scene s;
  ASSERT_EQ(s.Differs(0.5f, 0.5f), -1);
  s.tiles->SetCell(12, 12, Art("solid"), 5);
  s.tiles->SetCell(13, 12, nullptr);
  s.tiles->SetCell(14, 13, Art("glass"));  // its chunk now goes cell by cell
  EXPECT_EQ(s.Differs(0.5f, 0.5f), -1);
  s.tiles->SetCell(14, 13, Art("holed"));
  EXPECT_EQ(s.Differs(0.5f, 0.5f), -1);
  const std::vector<uint32_t> before = s.Draw(true, 0.5f, 0.5f);
  s.tiles->SetCell(12, 12, Art("small"));
  EXPECT_NE(s.Draw(true, 0.5f, 0.5f), before) << "the kept chunk was not made again";
}
}  // namespace
