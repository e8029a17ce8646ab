// The camera pass: world to screen, what is culled, the order things are drawn in, and mirroring.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/SceneRegistry.h"
#include "engine/World.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

namespace {
// 16 x 16 art pixels of 0.01 units: 4 screen pixels each at the default view. Left half red, right blue.
const Sprite& TestSprite() {
  // The static local loads the sheet on the first call only. Every later scene gets the same
  // sprite, and the name cam_half is not loaded twice, which the library would report as a
  // mistake.
  static const Sprite* s = [] {
    std::string text =
        "sheet camera_test\nunits_per_pixel 0.01\npalette\n  R ff0000\n  B 0000ff\nend\nsprite cam_half\n";
    for (int i = 0; i < 16; ++i) text += "  RRRRRRRRBBBBBBBB\n";
    text += "end\n";
    SpriteLibrary::LoadText(text, "camera_test.art");
    return SpriteLibrary::Find("cam_half");
  }();
  return *s;
}

// Rows are found by pitch, which counts bytes, and the mask drops the top byte, so tests compare
// plain 0xRRGGBB values whatever that byte holds.
uint32_t PixelAt(SDL_Surface* s, int x, int y) {
  return *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4) & 0xFFFFFF;
}

// With the camera at (1, 2), a sprite placed there lands on the layout's centre, (640, 360). The
// black background makes an undrawn pixel read 0.
struct Scene {
  World world;
  Camera* camera;
  Scene() {
    GameObject* cam = world.CreateObject("Camera");
    cam->transform().setPosition({1, 2, 0});
    camera = cam->AddComponent<Camera>();
    camera->background = {0, 0, 0, 255};
  }
  // Creation order settles ties in drawing, so the order of the Add calls is part of what a test
  // sets up. The renderer comes back so that a test can change it afterwards.
  SpriteRenderer* Add(const char* name, Vector3 at, Vector3 scale = {1, 1, 1}) {
    GameObject* g = world.CreateObject(name);
    g->transform().setPosition(at);
    g->transform().setLocalScale(scale);
    auto* r = g->AddComponent<SpriteRenderer>();
    r->sprite = &TestSprite();
    return r;
  }
  // lastDrawn is read after Render, so the names are those of this frame, in the order they were
  // drawn.
  std::vector<std::string> Drawn(Canvas& canvas) {
    world.Service<RenderSystem>().Render(canvas);
    std::vector<std::string> names;
    for (Drawable* d : world.Service<RenderSystem>().lastDrawn()) names.push_back(d->gameObject().name);
    return names;
  }
};

// World y goes up and layout y goes down. For the top-left corner, x is (-0.6 - 1) * 400 + 640 = 0
// and y is (2 - 2.9) * 400 + 360 = 0.
TEST(Camera, MapsWorldToTheLayoutAndBack) {
  Scene s;
  EXPECT_FLOAT_EQ(s.camera->viewWidth(), 3.2f);
  EXPECT_FLOAT_EQ(s.camera->viewHeight(), 1.8f);
  EXPECT_FLOAT_EQ(s.camera->pixelsPerUnit(), 400);
  struct Case {
    Vector3 world;
    Vector2 screen;
  } cases[] = {
      {{1, 2, 0}, {640, 360}},         // the centre
      {{-0.6f, 2.9f, 0}, {0, 0}},      // top-left corner
      {{2.6f, 1.1f, 0}, {1280, 720}},  // bottom-right corner
      {{1.16f, 2, 0}, {704, 360}},     // one tile right is 64 pixels
  };
  for (const auto& c : cases) {
    Vector2 p = s.camera->WorldToScreen(c.world);
    EXPECT_NEAR(p.x, c.screen.x, 1e-3);
    EXPECT_NEAR(p.y, c.screen.y, 1e-3);
    // The way back starts from the expected screen point, not from p, so an error in one mapping
    // cannot cancel the same error in the other.
    Vector3 back = s.camera->ScreenToWorld(c.screen);
    EXPECT_NEAR(back.x, c.world.x, 1e-5);
    EXPECT_NEAR(back.y, c.world.y, 1e-5);
  }
}

// The view spans x -0.6 to 2.6 and y 1.1 to 2.9, and a sprite reaches 0.08 from its pivot. So
// "left_edge" ends at -0.57, inside, while "above" starts at 2.92, outside.
TEST(Camera, DrawsOnlyWhatIsInViewAndWhatIsOn) {
  HeadlessBackend backend;
  Scene s;
  s.Add("centre", {1, 2, 0});
  s.Add("left_edge", {-0.65f, 2, 0});  // reaches 0.08 past its pivot: just inside the left edge
  s.Add("far_left", {-0.7f, 2, 0});    // its right edge is 0.02 short of the view
  s.Add("above", {1, 3.0f, 0});
  s.Add("hidden", {1, 2, 0})->visible = false;
  s.Add("faded", {1, 2, 0})->alpha = 0;
  s.Add("switched_off", {1, 2, 0})->gameObject().SetActive(false);
  SpriteRenderer* other = s.Add("other_layer", {1, 2, 0});
  other->gameObject().setLayer(5);
  // The mask has every bit set but bit 5, so "other_layer" is dropped by its layer alone, though
  // it stands in the middle of the view.
  s.camera->cullingMask = ~(1u << 5);
  EXPECT_EQ(s.Drawn(backend.canvas()), (std::vector<std::string>{"centre", "left_edge"}));
  s.camera->transform().setPosition({1, 2.5f, 0});  // the camera moves up: "above" comes into view
  EXPECT_EQ(s.Drawn(backend.canvas()), (std::vector<std::string>{"centre", "left_edge", "above"}));
}

// sortingOrder outranks depth: "front_order" is the farthest at z 5 yet is drawn last, and
// "back_order" is the nearest at z -9 yet is drawn first.
TEST(Camera, SortsBySortingOrderThenFarthestFirstThenCreation) {
  HeadlessBackend backend;
  Scene s;
  s.Add("front_order", {1, 2, 5})->sortingOrder = 1;
  s.Add("near", {1, 2, -1});
  GameObject* tieFirst = &s.Add("tie_first", {1, 2, 0})->gameObject();
  s.Add("far", {1, 2, 3});
  s.Add("tie_second", {1, 2, 0});
  s.Add("back_order", {1, 2, -9})->sortingOrder = -1;
  std::vector<std::string> want{"back_order", "far", "tie_first", "tie_second", "near", "front_order"};
  EXPECT_EQ(s.Drawn(backend.canvas()), want);
  // The same order however often it is drawn and whatever is switched off and on between.
  tieFirst->SetActive(false);
  s.Drawn(backend.canvas());
  // If switching on gave a sprite a new place, "tie_first" would now follow "tie_second". The tie
  // has to go by creation.
  tieFirst->SetActive(true);
  EXPECT_EQ(s.Drawn(backend.canvas()), want);
}

// A clone copies a sprite's settings but takes its own place among what is drawn.
TEST(Camera, DrawsACloneOfADrawnSpriteAsItsOwn) {
  HeadlessBackend backend;
  Scene s;
  SceneRegistry::RegisterPrefab("CameraTestSprite", [](World& w, Transform* parent) {
    GameObject* g = w.CreateObject("sprite", parent);
    g->AddComponent<SpriteRenderer>()->sprite = &TestSprite();
    return g;
  });
  GameObject* original = s.world.Instantiate("CameraTestSprite", nullptr, Vector3{1, 2, 0});
  ASSERT_NE(original, nullptr);
  // This is set on the instance, not in the prefab's builder, so the clone can only have it by
  // copying the instance.
  original->GetComponent<SpriteRenderer>()->sortingOrder = 2;
  s.Add("under", {1, 2, 0})->sortingOrder = 1;
  // The original is drawn before it is cloned, so whatever the render system keeps for a drawn
  // sprite is already there when the copy is made.
  s.Drawn(backend.canvas());
  GameObject* copy = s.world.Clone(*original);
  ASSERT_NE(copy, nullptr);
  // A clone that lost its sortingOrder would come before "under". With the order equal, it follows
  // the original because it was created later.
  EXPECT_EQ(s.Drawn(backend.canvas()), (std::vector<std::string>{"under", "sprite", "sprite(Clone)"}));
}

TEST(Camera, DrawsCrispAtTheRightPlaceAndMirrorsByNegativeScale) {
  HeadlessBackend backend;
  Scene s;
  // Pivot in the middle: the 64 x 64 picture spans x 608..671 and y 328..391.
  SpriteRenderer* r = s.Add("sprite", {1, 2, 0});
  backend.BeginFrame();
  s.Drawn(backend.canvas());
  SDL_Surface* px = backend.surface();
  // Eight red columns of 4 pixels fill x 608..639, so blue starts at 640. The three zero checks
  // sit one pixel outside the picture, where a blurred edge would show.
  EXPECT_EQ(PixelAt(px, 608, 328), 0xFF0000u);
  EXPECT_EQ(PixelAt(px, 639, 391), 0xFF0000u);
  EXPECT_EQ(PixelAt(px, 640, 328), 0x0000FFu);
  EXPECT_EQ(PixelAt(px, 671, 391), 0x0000FFu);
  EXPECT_EQ(PixelAt(px, 607, 360), 0u);
  EXPECT_EQ(PixelAt(px, 672, 360), 0u);
  EXPECT_EQ(PixelAt(px, 640, 327), 0u);

  r->transform().setLocalScale({-1, 1, 1});  // facing the other way
  backend.BeginFrame();
  s.Drawn(backend.canvas());
  px = backend.surface();
  // The pivot is the middle of the picture, so mirroring swaps the colours but keeps the same
  // span, 608..671.
  EXPECT_EQ(PixelAt(px, 608, 360), 0x0000FFu);
  EXPECT_EQ(PixelAt(px, 671, 360), 0xFF0000u);

  r->transform().setLocalScale({1, 1, 1});
  r->color = {255, 255, 255, 255};
  r->alpha = 0.5f;  // half over black
  backend.BeginFrame();
  s.Drawn(backend.canvas());
  uint32_t half = PixelAt(backend.surface(), 620, 360);
  // Column 620 is in the red half, and the shift leaves only red: 255 * 0.5 is 127.5, with 2
  // allowed for rounding.
  EXPECT_NEAR(static_cast<int>(half >> 16), 128, 2);
}
}  // namespace

namespace {
TEST(Camera, TweensFadeSpritesThroughTheirAlpha) {
  HeadlessBackend backend;
  Scene s;
  SpriteRenderer* r = s.Add("fading", {1, 2, 0});
  s.world.tweens().Alpha(r->gameObject(), 0, 0.5f);
  // 15 ticks of 1/60 are 0.25 seconds, half of the fade. The 20 further ticks below run past its
  // end at 0.5, so alpha must stop at 0 and not go below.
  for (int i = 0; i < 15; ++i) s.world.Tick(1.0f / 60);
  EXPECT_NEAR(r->alpha, 0.5f, 0.02f);
  EXPECT_EQ(s.Drawn(backend.canvas()).size(), 1u);
  for (int i = 0; i < 20; ++i) s.world.Tick(1.0f / 60);
  EXPECT_FLOAT_EQ(r->alpha, 0);
  EXPECT_TRUE(s.Drawn(backend.canvas()).empty()) << "a clear sprite costs no drawing";
}
}  // namespace
