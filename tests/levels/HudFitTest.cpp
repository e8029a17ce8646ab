// The level's display and forms with the largest counts the game holds, drawn in a real window of each
// common screen shape: no label's text leaves its box.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ControlManager.h"
#include "core/LevelTally.h"
#include "core/TimeTrial.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/backend/WindowBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/ComposedFrame.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "player/TrialClock.h"
#include "scenes/LevelKinds.h"
#include "scenes/LevelScenes.h"
#include "tests/support/FreshSavedProgress.h"

namespace {
struct Shape {
  const char* name;
  int width, height;
};
// Desktop shapes at the layout's height, and a phone's screen in points.
constexpr Shape kShapes[] = {
    {"16:9", 1280, 720}, {"4:3", 1024, 768}, {"19.5:9", 1560, 720}, {"21:9", 1680, 720}, {"phone 19.5:9", 844, 390}};

// The pixels of the layout's area as the window shows them.
struct Shot {
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> pixels{nullptr, SDL_FreeSurface};
  float scale = 1;  // window pixels per layout unit
  uint32_t At(int x, int y) const { return static_cast<const uint32_t*>(pixels->pixels)[y * (pixels->pitch / 4) + x]; }
};

Shot Draw(World& world, WindowBackend& window) {
  window.BeginFrame();
  ComposedFrame::Draw(world, window.canvas());
  Shot shot;
  shot.pixels.reset(window.Capture());
  if (shot.pixels) shot.scale = static_cast<float>(shot.pixels->w) / Canvas::kWidth;
  window.Present();
  return shot;
}

std::string PathOf(const Transform& t) {
  return t.parent() ? PathOf(*t.parent()) + "/" + t.gameObject().name : t.gameObject().name;
}

// Each label shown is switched off in turn: the pixels that change are its text, and they lie in its
// box grown by the outline and the descenders.
void ExpectLabelsInTheirBoxes(World& world, WindowBackend& window, const std::string& what) {
  SCOPED_TRACE(what);
  const Shot all = Draw(world, window);
  ASSERT_TRUE(all.pixels);
  int checked = 0;
  for (Label* label : world.FindObjectsOfType<Label>()) {
    if (!label->isActiveAndEnabled() || label->text().empty()) continue;
    label->setEnabled(false);
    const Shot without = Draw(world, window);
    label->setEnabled(true);
    const UiRect box = label->LayoutRect();
    const float font = label->fontSize * label->LayoutFrame().scale.y * label->FitScale();
    // Each side gives room for the outline and shadow, the bottom for descenders, and a pixel for rounding.
    const float x0 = (box.x0 - 2 * font) * all.scale - 1, x1 = (box.x1 + 2 * font) * all.scale + 1;
    const float y0 = (box.y0 - 2 * font) * all.scale - 1, y1 = (box.y1 + 3 * font) * all.scale + 1;
    int changed = 0, outside = 0, ix0 = INT_MAX, iy0 = INT_MAX, ix1 = -1, iy1 = -1;
    for (int y = 0; y < all.pixels->h; ++y)
      for (int x = 0; x < all.pixels->w; ++x) {
        if (all.At(x, y) == without.At(x, y)) continue;
        ++changed;
        if (x < x0 || x >= x1 || y < y0 || y >= y1) {
          ++outside;
          ix0 = std::min(ix0, x), iy0 = std::min(iy0, y), ix1 = std::max(ix1, x), iy1 = std::max(iy1, y);
        }
      }
    EXPECT_EQ(outside, 0) << PathOf(label->transform()) << " \"" << label->text() << "\" leaves its box by " << outside
                          << " of " << changed << " pixels, within (" << ix0 << ", " << iy0 << ") - (" << ix1 << ", "
                          << iy1 << ") against the box (" << x0 << ", " << y0 << ") - (" << x1 << ", " << y1 << ")";
    ++checked;
  }
  EXPECT_GT(checked, 3) << "labels were drawn";
}

class HudFit : public testing::TestWithParam<Shape> {
 protected:
  static void SetUpTestSuite() {
    Log::SetQuiet(true);
    LevelKinds::Register();
    LevelScenes::Register();
  }
  FreshSavedProgress progress_;
};

TEST_P(HudFit, EveryLabelStaysInItsBoxWithTheLargestCounts) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  {
    WindowBackend::Options options;
    options.width = GetParam().width;
    options.height = GetParam().height;
    options.vsync = false;
    WindowBackend window(options);
    ASSERT_TRUE(window.ok());

    ControlManager::SetCoin(INT_MAX);
    ControlManager::SetHeart(INT_MAX - ControlManager::GetHeart());
    ControlManager::Score = INT_MAX;
    World world;
    TimeTrial::Set(true);  // the run timer on the display too
    ASSERT_TRUE(world.LoadSceneNow("48"));
    TimeTrial::Set(false);
    world.Tick(1.0f / 60);
    auto* level = world.FindObjectOfType<ControlManager>();
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(ControlManager::GetCoin(), INT_MAX);
    ExpectLabelsInTheirBoxes(world, window, "the intro curtain");

    auto run = [&](float seconds) {
      for (float t = 0; t < seconds; t += 1.0f / 60) world.Tick(1.0f / 60);
    };
    run(4.5f);
    ASSERT_TRUE(level->IsPlaying());
    ExpectLabelsInTheirBoxes(world, window, "the display in play");

    // Kept for a look: the display at this shape.
    const Shot shot = Draw(world, window);
    IMG_SavePNG(shot.pixels.get(), (testing::TempDir() + "hud_" + std::to_string(GetParam().width) + ".png").c_str());

    const std::pair<const char*, std::function<void()>> forms[] = {
        {"the pause form", [&] { level->PauseClick(); }},
        {"the shop", [&] { level->ShowFormShop(); }},
        {"the game-over form", [&] { level->ShowGameOver(); }},
        {"the tally",
         [&] {
           world.FindObjectOfType<LevelTally>(true)->Show(48, 5999.99f, INT_MAX, INT_MAX, 99, true);
           // The trial's difference at its longest, beside the tally.
           TrialClock* clock = world.FindObjectOfType<TrialClock>();
           clock->bestCentiseconds = 1;
           clock->Finish(599999);
         }},
    };
    for (const auto& [name, open] : forms) {
      for (GameObject* g : {level->FormPause.get(), level->FormShop.get(), level->FormGameOver.get()})
        if (g) g->SetActive(false);
      open();
      run(1);
      ExpectLabelsInTheirBoxes(world, window, name);
    }
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

INSTANTIATE_TEST_SUITE_P(Shapes, HudFit, testing::ValuesIn(kShapes), [](const auto& info) {
  std::string name;
  for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
});
}  // namespace
