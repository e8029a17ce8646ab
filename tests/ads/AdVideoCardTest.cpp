#include "engine/ads/AdVideoCard.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/ComposedFrame.h"
#include "engine/ui/UiKit.h"
#include "tests/ads/AdTestWorld.h"

namespace {

SDL_Event Click(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event Key(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  return e;
}

// Taken from the card's own rectangle, so the clicks still land on the control if it is moved or
// resized.
const int kSkipX = AdVideoCard::kSkipRect.x + AdVideoCard::kSkipRect.w / 2;
const int kSkipY = AdVideoCard::kSkipRect.y + AdVideoCard::kSkipRect.h / 2;

TEST(AdVideoCard, TakesEveryInputEventWhileShowingAndSkipsOnlyOnceOffered) {
  AdTestWorld t;
  LocalAdProvider& ads = t.ReadyAds();
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_FALSE(AdVideoCard::HandleEvent(t.world, Click(kSkipX, kSkipY)));  // nothing shows

  ads.Show(LocalAdProvider::kRewardedPlacement);
  // Too early to skip: both events are taken, so they don't reach the game, yet the video stays
  // up.
  EXPECT_TRUE(AdVideoCard::HandleEvent(t.world, Click(kSkipX, kSkipY)));
  EXPECT_TRUE(AdVideoCard::HandleEvent(t.world, Key(SDLK_ESCAPE)));
  EXPECT_TRUE(ads.isShowing());
  EXPECT_FALSE(AdVideoCard::HandleEvent(t.world, quit));  // closing the window still works

  // The extra tenth of a second is six frames, enough to be clearly past the moment the skip is
  // offered.
  t.Run(LocalAdProvider::kSkipAfterSeconds + 0.1f);
  EXPECT_TRUE(AdVideoCard::HandleEvent(t.world, Click(100, 100)));  // off the control
  EXPECT_TRUE(ads.isShowing());
  EXPECT_TRUE(AdVideoCard::HandleEvent(t.world, Click(kSkipX, kSkipY)));
  EXPECT_FALSE(ads.isShowing());

  // Lets the cooldown pass first, so that a second video can be shown for trying the Escape key.
  t.Run(LocalAdProvider::kCooldownSeconds + 0.1f);
  ads.Show();
  t.Run(LocalAdProvider::kSkipAfterSeconds + 0.1f);
  EXPECT_TRUE(AdVideoCard::HandleEvent(t.world, Key(SDLK_ESCAPE)));
  EXPECT_FALSE(ads.isShowing());
}

uint32_t PixelAt(HeadlessBackend& backend, int x, int y) {
  SDL_Surface* s = backend.surface();
  // The pitch is in bytes, so the offset is added before the cast; the 4 assumes 32-bit pixels.
  return *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4);
}

// The card goes over the whole composed frame: the scene and, above it, a form's panel and button.
TEST(AdVideoCard, CoversSceneAndFormsOnlyWhileAVideoPlaysAndShowsTheSkipControlWhenOffered) {
  AdTestWorld t;
  HeadlessBackend backend;
  ASSERT_TRUE(backend.ok());
  t.world.CreateObject("Main Camera")->AddComponent<Camera>();
  GameObject* form = UiKit::Root(t.world, "Form", 30);
  UiKit::Panel(&form->transform(), {0.5f, 0.5f}, {0, 0}, {600, 400});
  LocalAdProvider& ads = t.ReadyAds();
  auto draw = [&] {
    backend.BeginFrame();
    ComposedFrame::Draw(t.world, backend.canvas());
  };

  draw();
  const uint32_t scene = PixelAt(backend, 640, 20);
  const uint32_t panel = PixelAt(backend, 900, 300);  // the form's panel, over the scene
  ASSERT_NE(panel, scene);
  ads.Show(LocalAdProvider::kRewardedPlacement);
  draw();
  EXPECT_NE(PixelAt(backend, 640, 20), scene);
  // The card where the form's panel was, the same as beside the form: nothing of it shows through.
  EXPECT_NE(PixelAt(backend, 900, 300), panel);
  EXPECT_EQ(PixelAt(backend, 900, 300), PixelAt(backend, 250, 300));
  // The skip control's middle is the colour of its box, dark before it is offered and light after.
  const uint32_t waiting = PixelAt(backend, AdVideoCard::kSkipRect.x + 4, AdVideoCard::kSkipRect.y + 4);
  t.Run(LocalAdProvider::kSkipAfterSeconds + 0.1f);
  draw();
  const uint32_t offered = PixelAt(backend, AdVideoCard::kSkipRect.x + 4, AdVideoCard::kSkipRect.y + 4);
  EXPECT_NE(waiting, offered);
  EXPECT_EQ(offered, 0xFFFFFFFFu);

  ASSERT_TRUE(ads.Skip());
  draw();
  EXPECT_EQ(PixelAt(backend, 640, 20), scene);
  EXPECT_EQ(PixelAt(backend, 900, 300), panel);
}

}  // namespace
