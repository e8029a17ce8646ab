// The camera pass draws whole-art-pixel art at art resolution and the rest at full size: the order of
// drawing survives the mix, see-through art still blends once, pictures snap to the art grid, tint and
// fade come out as they do at full size, and every frame starts clear.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/World.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

namespace {
// Sprites of 0.01 units per art pixel: 4 layout pixels each at the default view, so scale 1 (or 2) is
// on the art grid and scale 1.25 (5 layout pixels) is not.
const Sprite& Art(const char* name) {
  static bool loaded = [] {
    std::string text =
        "sheet art_resolution_test\nunits_per_pixel 0.01\npalette\n  R ff0000\n  B 0000ff\n  G 00ff00\n"
        "  W ffffff\n  C ffffff80\nend\n";
    for (char c : std::string("RBGW")) {
      text += std::string("sprite solid_") + c + "\n";
      for (int i = 0; i < 16; ++i) text += "  " + std::string(16, c) + "\n";
      text += "end\n";
    }
    text += "sprite dot\n  GG\n  GG\nend\nsprite glass\n  CC\n  CC\nend\n";
    return SpriteLibrary::LoadText(text, "art_resolution_test.art");
  }();
  EXPECT_TRUE(loaded);
  return *SpriteLibrary::Find(name);
}

Color At(SDL_Surface* s, int x, int y) {
  uint32_t p = *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4);
  return {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p), 255};
}

void ExpectNear(Color got, Color want, int tolerance, const char* where) {
  EXPECT_LE(std::abs(got.r - want.r), tolerance) << where;
  EXPECT_LE(std::abs(got.g - want.g), tolerance) << where;
  EXPECT_LE(std::abs(got.b - want.b), tolerance) << where;
}

// The camera's centre lands on layout (640, 360).
struct Scene {
  HeadlessBackend backend;
  World world{5};
  Camera* camera;
  Scene() {
    GameObject* cam = world.CreateObject("Camera");
    cam->transform().setPosition({1, 2, 0});
    camera = cam->AddComponent<Camera>();
    camera->background = {0, 0, 0, 255};
  }
  // At layout position (x, y), farther for larger z.
  SpriteRenderer* Add(const char* sprite, float x, float y, float z, float scale) {
    GameObject* g = world.CreateObject(sprite);
    g->transform().setPosition({1 + (x - 640) / 400, 2 - (y - 360) / 400, z});
    g->transform().setLocalScale({scale, scale, 1});
    auto* r = g->AddComponent<SpriteRenderer>();
    r->sprite = &Art(sprite);
    return r;
  }
  SDL_Surface* Draw() {
    backend.BeginFrame();
    world.Service<RenderSystem>().Render(backend.canvas());
    backend.Present();
    return backend.surface();
  }
};

TEST(ArtResolution, KeepsTheOrderOfDrawingAroundFullSizePictures) {
  Scene s;
  s.Add("solid_R", 640, 360, 2, 2);                  // on the grid: 576..703
  s.Add("solid_B", 640, 360, 1, 1.25f);              // 5 pixels to the art pixel, full size: 600..679
  SpriteRenderer* a = s.Add("dot", 604, 324, 0, 1);  // 8 x 8 at the blue square's corners, after it
  SpriteRenderer* b = s.Add("dot", 676, 396, 0, 1);
  SDL_Surface* shot = s.Draw();
  ExpectNear(At(shot, 590, 360), {255, 0, 0, 255}, 0, "red alone");
  ExpectNear(At(shot, 610, 360), {0, 0, 255, 255}, 0, "full-size blue over red");
  ExpectNear(At(shot, 604, 324), {0, 255, 0, 255}, 0, "green after blue");
  ExpectNear(At(shot, 676, 396), {0, 255, 0, 255}, 0, "green after blue");
  ExpectNear(At(shot, 640, 360), {0, 0, 255, 255}, 0, "between the greens the blue shows through");

  // See-through art after a full-size picture: blended once, over what is really there.
  a->sprite = &Art("glass");
  b->alpha = 0.5f;
  shot = s.Draw();
  ExpectNear(At(shot, 604, 324), {128, 128, 255, 255}, 2, "half white over blue");
  ExpectNear(At(shot, 676, 396), {0, 128, 128, 255}, 2, "half green over blue");
  ExpectNear(At(shot, 640, 360), {0, 0, 255, 255}, 0, "the blue between");
}

TEST(ArtResolution, SnapsPicturesAndTheViewToTheNearestArtPixel) {
  struct Case {
    float spriteShift, cameraShift;  // layout pixels
    int left;                        // where the 64-pixel square starts
  } cases[] = {{0, 0, 608}, {1, 0, 608},  {-1, 0, 608}, {2, 0, 612},
               {3, 0, 612}, {-3, 0, 604}, {0, 1, 608},  {0, -3, 612}};
  for (const Case& c : cases) {
    Scene s;
    s.Add("solid_W", 640 + c.spriteShift, 360, 0, 1);
    s.camera->transform().setPosition({1 + c.cameraShift / 400, 2, 0});
    SDL_Surface* shot = s.Draw();
    std::string where = "sprite " + std::to_string(c.spriteShift) + ", camera " + std::to_string(c.cameraShift);
    ExpectNear(At(shot, c.left - 1, 360), {0, 0, 0, 255}, 0, where.c_str());
    ExpectNear(At(shot, c.left, 360), {255, 255, 255, 255}, 0, where.c_str());
    ExpectNear(At(shot, c.left + 63, 360), {255, 255, 255, 255}, 0, where.c_str());
    ExpectNear(At(shot, c.left + 64, 360), {0, 0, 0, 255}, 0, where.c_str());
  }
}

TEST(ArtResolution, TintAndFadeComeOutAsAtFullSize) {
  Color seen[2];
  const float scales[2] = {1, 1.25f};  // art resolution, then full size
  for (int i = 0; i < 2; ++i) {
    Scene s;
    s.camera->background = {20, 60, 100, 255};
    SpriteRenderer* r = s.Add("solid_W", 640, 360, 0, scales[i]);
    r->color = {200, 100, 50, 255};
    r->alpha = 0.6f;
    seen[i] = At(s.Draw(), 640, 360);
  }
  ExpectNear(seen[0], seen[1], 1, "tinted and faded");
  EXPECT_GT(seen[0].r, 100);
}

TEST(ArtResolution, EveryFrameStartsClear) {
  Scene s;
  s.camera->background = {255, 0, 0, 255};
  ExpectNear(At(s.Draw(), 10, 10), {255, 0, 0, 255}, 0, "the camera's background");
  // A camera that leaves the background alone draws over a cleared frame, not over the last one.
  s.camera->clearBackground = false;
  s.Add("solid_W", 640, 360, 0, 1);
  SDL_Surface* shot = s.Draw();
  ExpectNear(At(shot, 10, 10), {0, 0, 0, 255}, 0, "cleared to black");
  ExpectNear(At(shot, 640, 360), {255, 255, 255, 255}, 0, "the sprite");
  s.camera->gameObject().SetActive(false);
  ExpectNear(At(s.Draw(), 640, 360), {0, 0, 0, 255}, 0, "no camera: black");
}
}  // namespace
