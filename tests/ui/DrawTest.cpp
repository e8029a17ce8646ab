// What the UI draws: opacity down the hierarchy, switched-off parts, clipped pages, downloaded pictures
// and the whole showcase.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <set>
#include <vector>

#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Picture.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextureWidget.h"
#include "engine/ui/UiShowcase.h"
#include "tests/ui/UiHarness.h"

namespace {

// PNG bytes of a 2 x 2 picture: red, green on top; blue, white below.
std::vector<uint8_t> FourColourPng() {
  // RGBA32 means the bytes lie in memory as r, g, b, a whatever the machine's byte order, so they
  // can be written one by one.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
  const uint8_t colours[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
  for (int i = 0; i < 4; ++i) {
    // i / 2 is the row and i % 2 the column: i = 2 gives row 1, column 0, the blue pixel. Rows are
    // pitch bytes apart, which may be more than the pixels need.
    auto* p = static_cast<uint8_t*>(s->pixels) + (i / 2) * s->pitch + (i % 2) * 4;
    for (int k = 0; k < 4; ++k) p[k] = colours[i][k];
  }
  // The size is only an upper limit; the buffer is cut to the bytes written once the stream's
  // position is known.
  std::vector<uint8_t> buffer(4096);
  SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  // The last 0 keeps the stream open after saving. SDL_RWtell needs it open, and it is closed by
  // hand below.
  EXPECT_EQ(IMG_SavePNG_RW(s, rw, 0), 0);
  buffer.resize(static_cast<size_t>(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return buffer;
}

TEST(UiDraw, OpacityAndShadeGoDownTheHierarchyAndSwitchedOffPartsAreNotDrawn) {
  UiHarness h;
  Offscreen shot;
  auto* form = h.Add<Widget>("Form", {0, 0}, {1280, 720});
  form->alpha = 0.5f;
  auto* box = h.Add<Picture>("Box", {100, 100}, {100, 100}, &form->transform());
  box->color = {200, 100, 0, 255};
  box->alpha = 0.5f;
  auto* hidden = h.Add<Picture>("Hidden", {300, 100}, {100, 100});
  hidden->color = {0, 200, 0, 255};
  hidden->gameObject().SetActive(false);
  auto* off = h.Add<Picture>("Disabled", {500, 100}, {100, 100});
  off->color = {0, 0, 200, 255};
  // This switches off the widget alone, not its game object, so the child added next is still
  // drawn.
  off->setEnabled(false);
  auto* kid = h.Add<Picture>("Kid", {0, 0}, {50, 50}, &off->transform());
  kid->color = {0, 200, 200, 255};
  shot.Draw(h.ui);
  Color c = shot.At(150, 150);
  // Form and box multiply: 0.5 * 0.5 = 0.25, so red 200 becomes 50 and green 100 becomes 25. The
  // tolerance allows for rounding.
  EXPECT_NEAR(c.r, 50, 2) << "a quarter of its colour over black";
  EXPECT_NEAR(c.g, 25, 2);
  EXPECT_EQ(shot.At(350, 150), (Color{0, 0, 0, 255}));
  // The disabled box covers x 500..600, y 100..200 and its child only the first 50 units each way.
  // (550, 180) is therefore in the box alone and (520, 120) in the child.
  EXPECT_EQ(shot.At(550, 180), (Color{0, 0, 0, 255})) << "a disabled widget is not drawn";
  EXPECT_EQ(shot.At(520, 120), (Color{0, 200, 200, 255})) << "what is under it still is";
}

TEST(UiDraw, AScrollViewShowsOnlyWhatIsInItsWindow) {
  UiHarness h;
  Offscreen shot;
  auto* view = h.Add<ScrollView>("View", {200, 100}, {400, 200});
  GameObject* content = h.world.CreateObject("Content", &view->transform());
  const Color colours[] = {{200, 0, 0, 255}, {0, 200, 0, 255}};
  for (int i = 0; i < 2; ++i) {
    // The pages start 0 and 400 into the content and the view is 400 wide, so at first the second
    // page is wholly outside.
    auto* page = h.Add<Picture>("Page", {400.0f * i, 0}, {400, 200}, &content->transform());
    page->color = colours[i];
  }
  shot.Draw(h.ui);
  EXPECT_EQ(shot.Count(colours[0]), 400 * 200);
  EXPECT_EQ(shot.Count(colours[1]), 0);
  view->CenterOnPage(1, false);
  // At -200 the right half of the first page and the left half of the second are in view, 200 x
  // 200 each. No frame is played before the draw, which could let the view move on to a page.
  view->content()->setLocalPosition({-200, 0, 0});  // halfway
  shot.Draw(h.ui);
  EXPECT_EQ(shot.Count(colours[0]), 200 * 200);
  EXPECT_EQ(shot.Count(colours[1]), 200 * 200);
}

TEST(UiDraw, APictureFromDownloadedBytes) {
  UiHarness h;
  Offscreen shot;
  auto* good = h.Add<TextureWidget>("Icon", {100, 100}, {200, 100});
  std::vector<uint8_t> png = FourColourPng();
  // The pixel checks below mean nothing without the picture, so a failure ends the test here.
  ASSERT_TRUE(good->LoadFromBytes(png.data(), png.size()));
  EXPECT_EQ(good->pictureWidth(), 2);
  const std::string broken = "these bytes are no picture";
  auto* bad = h.Add<TextureWidget>("Broken", {600, 100}, {100, 100});
  EXPECT_FALSE(bad->LoadFromBytes(broken.data(), broken.size()));
  EXPECT_FALSE(bad->hasPicture());
  EXPECT_TRUE(Log::Contains("Broken cannot be decoded"));
  shot.Draw(h.ui, {10, 10, 10, 255});
  // Kept square inside its box: 100 x 100 in the middle, a quarter each colour.
  EXPECT_EQ(shot.Count({255, 0, 0, 255}), 50 * 50);
  // The box is x 100..300, y 100..200, so the square is x 150..250. Red fills x 150..200, y
  // 100..150, white the opposite corner, and x 140 is in the margin.
  EXPECT_EQ(shot.At(160, 110), (Color{255, 0, 0, 255}));
  EXPECT_EQ(shot.At(240, 190), (Color{255, 255, 255, 255}));
  EXPECT_EQ(shot.At(140, 150), (Color{10, 10, 10, 255})) << "outside the square";
  EXPECT_EQ(shot.Count({10, 10, 10, 255}, {600, 100, 100, 100}), 100 * 100) << "the broken one draws nothing";
}

// Builds the showcase in a new harness on each call, so two results match only if nothing in it
// depends on an earlier run.
std::vector<uint32_t> ShowcaseShot(int frames) {
  UiHarness h;
  Offscreen shot;
  h.input.SetBuildKind(BuildKind::Desktop);
  UiShowcase::Build(h.world);
  for (int i = 0; i < frames; ++i) h.Idle();
  shot.Draw(h.ui);
  std::vector<uint32_t> pixels;
  // Copied row by row, because pitch may be wider than the visible pixels and such padding must
  // not enter the comparison.
  for (int y = 0; y < Canvas::kHeight; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(shot.surface->pixels) +
                                                        y * shot.surface->pitch);
    pixels.insert(pixels.end(), row, row + Canvas::kWidth);
  }
  return pixels;
}

TEST(UiDraw, TheShowcaseIsAFullPictureAndTheSameEveryRun) {
  Log::SetQuiet(true);
  // Cleared first, so the loop below sees only the messages of this load.
  Log::ClearCaptured();
  ASSERT_TRUE(SpriteLibrary::LoadDirectory(BRICKLEAP_SOURCE_DIR "/data/art"));
  // With start 0, rfind matches only at the very front of the line; "ERROR" further along does not
  // fail the test.
  for (const std::string& line : Log::Captured()) EXPECT_EQ(line.rfind("ERROR", 0), std::string::npos) << line;
  for (const char* name : {"ui_button", "ui_button_red", "ui_panel", "ui_ctrl", "ui_icon_coin", "ui_icon_fire"})
    EXPECT_NE(SpriteLibrary::Find(name), nullptr) << name;
  std::vector<uint32_t> first = ShowcaseShot(3);
  std::set<uint32_t> colours(first.begin(), first.end());
  EXPECT_GT(colours.size(), 60u) << "art, text and see-through controls";
  EXPECT_EQ(ShowcaseShot(3), first);
}

}  // namespace
