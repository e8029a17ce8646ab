/*
 * Builds one screen that shows the widgets at work: an optional backdrop, counters and icon
 * buttons, a settings form, pages of level buttons, a picture decoded from bytes, a message line
 * and the on-screen controls. Build makes the widgets first and hooks up the taps and paging at
 * the end, when the message label, dots and view they need exist. Callbacks hold Ref handles and
 * test them before use, so one that outlives its label or view does nothing. Creation order
 * matters too, since later children draw over earlier ones.
 */
#include "engine/ui/UiShowcase.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/OnScreenControls.h"
#include "engine/ui/Picture.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextureWidget.h"
#include "engine/ui/UiForm.h"
#include "engine/ui/UiKit.h"
#include "engine/ui/UiTween.h"
#include "engine/ui/Widget.h"

namespace {
constexpr Vector2 kTopLeft{0, 0}, kTop{0.5f, 0}, kTopRight{1, 0}, kMiddle{0.5f, 0.5f}, kLeft{0, 0.5f}, kRight{1, 0.5f},
    kBottom{0.5f, 1};
constexpr int kPages = 3, kColumns = 4, kRows = 2;
// Three pages of 4 by 2 buttons make levels 1 to 24; 1 to 6 are open and the others show a lock.
constexpr int kUnlocked = 6;

// A small picture as a download would bring it: PNG bytes, made here so the showcase needs no network.
std::vector<uint8_t> SamplePng() {
  const int n = 32;
  std::vector<uint8_t> bytes;
  // RGBA32 means the bytes lie as red, green, blue, alpha on any processor, which the p[0] to p[3]
  // writes below count on.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return bytes;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Rows are stepped by pitch, since a surface may pad its rows beyond 32 * 4 bytes.
      auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      // The hill line waves between rows 18 and 26; y grows downward, so pixels with a larger y
      // are ground.
      float hill = 22 + 4 * std::sin(x * 0.35f);
      float dx = x - 21.5f, dy = y - 9.5f;
      bool sun = dx * dx + dy * dy < 25;
      bool edge = x == 0 || y == 0 || x == n - 1 || y == n - 1;
      uint8_t r = static_cast<uint8_t>(90 + y * 3), g = static_cast<uint8_t>(150 + y * 2), b = 250;
      // Later tests paint over earlier ones: sun over sky, hill over both, and the dark frame over
      // everything.
      if (sun) r = 255, g = 212, b = 60;
      if (y > hill) r = 70, g = static_cast<uint8_t>(180 - (y - 22) * 4), b = 72;
      if (edge) r = 43, g = 30, b = 47;
      p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
    }
  // A memory stream cannot grow, so the buffer is made ample: the raw pixels take just 32 * 32 * 4
  // = 4096 bytes. If saving fails, the result stays empty.
  std::vector<uint8_t> buffer(64 * 1024);
  SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  // The 0 keeps the stream open after saving, because its position is read next to learn how many
  // bytes were written.
  if (rw && IMG_SavePNG_RW(s, rw, 0) == 0) {
    buffer.resize(static_cast<size_t>(SDL_RWtell(rw)));
    bytes = std::move(buffer);
  } else {
    Log::Error(std::string("showcase: cannot make the sample picture: ") + IMG_GetError());
  }
  if (rw) SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return bytes;
}

// A message that pops up over the bottom of the screen and fades, on the real clock.
void Toast(Label* toast, const std::string& text) {
  if (!toast) return;
  GameObject& g = toast->gameObject();
  toast->SetText(text);
  // Opacity and scale are set back first, so a message that interrupts a fading one starts from
  // the same state as any other.
  toast->alpha = 1;
  g.transform().setLocalScale({0.6f, 0.6f, 1});
  UiTween::Scale(g, 1, 0.25f);
  UiTween::Fade(g, 0, 0.4f, {}, Ease::Linear, 0.9f);
}

// Rounds to the nearest whole number, so 0.666 shows as 67% and not 66%.
std::string Percent(float v) { return std::to_string(static_cast<int>(std::lround(v * 100))) + "%"; }
}  // namespace

GameObject* UiShowcase::Build(World& world, bool withBackdrop) {
  World::BuildScope scope(world);
  GameObject* root = UiKit::Root(world, "UI Showcase", 10);
  Transform* top = &root->transform();

  // The backdrop is made before the widgets so that it lies behind them.
  if (withBackdrop) {
    auto* sky = world.CreateObject("Sky", top)->AddComponent<Picture>();
    sky->fillParent = true;
    sky->color = {104, 156, 252, 255};
    // Bands of lighter sky towards the horizon, then the ground.
    const Color bands[] = {{120, 170, 253, 255}, {138, 184, 254, 255}, {158, 198, 255, 255}};
    for (int i = 0; i < 3; ++i) {
      auto* band = world.CreateObject("Band", top)->AddComponent<Picture>();
      band->color = bands[i];
      // The bands' lower edges sit 40, 110 and 180 above the bottom, so they stack without gaps;
      // the ground, 44 high and made later, covers the lowest 4.
      band->Place({0, 1}, {0, -40.0f - 70 * i}, {1280, 70});
    }
    auto* ground = world.CreateObject("Ground", top)->AddComponent<Picture>();
    ground->color = {83, 181, 72, 255};
    ground->Place({0, 1}, {0, 0}, {1280, 44});
    auto* lip = world.CreateObject("Grass", top)->AddComponent<Picture>();
    lip->color = {155, 224, 112, 255};
    // Spans 36 to 44 above the bottom, the top 8 units of the ground.
    lip->Place({0, 1}, {0, -36}, {1280, 8});
  }

  // The heads-up display.
  UiKit::Counter(top, "ui_icon_coin", "x 1250", kTopLeft, {24, 20}, 204);
  UiKit::Counter(top, "ui_icon_heart", "x 3", kTopLeft, {238, 20}, 140);
  Button* pause = UiKit::IconButton(top, "ui_icon_pause", kTopRight, {-24, 18}, 88, UiKit::Style::Blue);
  // The pause button reaches 24 + 88 = 112 in from the right edge, so 126 leaves a gap of 14.
  Button* shop = UiKit::IconButton(top, "ui_icon_shop", kTopRight, {-126, 18}, 88, UiKit::Style::Gold);

  Label* title = UiKit::Text(top, "BRICKLEAP", kTop, {0, 22}, 8, UiKit::kGold);
  title->shadow = true;
  title->shadowColor = {30, 18, 44, 180};
  UiKit::Text(top, "every widget, in the house look", kTop, {0, 92}, 3);

  // Settings: sliders and the main buttons, with keyboard and pad focus.
  Picture* settings = UiKit::Panel(top, kTopLeft, {40, 136}, {500, 300});
  Transform* s = &settings->transform();
  // Set on the panel so that the targets under it can take focus. The pause and shop buttons and
  // the level pages have no form above them and answer to touches alone.
  auto* form = settings->gameObject().AddComponent<UiForm>();
  Label* heading = UiKit::Text(s, "Settings", kTop, {0, 26}, 5, UiKit::kInk);
  heading->outline = false;
  const char* icons[] = {"ui_icon_music", "ui_icon_sound"};
  const float starts[] = {0.8f, 0.6f};
  for (int i = 0; i < 2; ++i) {
    float y = 78.0f + 60 * i;
    UiKit::Image(s, icons[i], kTopLeft, {36, y}, {48, 48});
    Slider* slider = UiKit::MakeSlider(s, kTopLeft, {100, y}, 280);
    Label* value = UiKit::Text(s, Percent(starts[i]), kTopRight, {-30, y + 10}, 4, UiKit::kInk);
    value->outline = false;
    // The box was measured for the first text. A fixed width hanging from its right edge leaves
    // room for the value to go from 0% to 100% without shifting.
    value->size.x = 96;
    value->align = Label::Align::Right;
    slider->SetValueWithoutNotify(starts[i]);
    // The callback keeps a handle, not the pointer, as the slider may still report a change after
    // the label is gone.
    Ref<Label> shown(value);
    slider->onChanged = [shown](float v) {
      if (Label* l = shown.get()) l->SetText(Percent(v));
    };
  }
  Button* play = UiKit::TextButton(s, "PLAY", kBottom, {-150, -24}, {136, 80}, UiKit::Style::Green);
  Button* more = UiKit::TextButton(s, "SHOP", kBottom, {0, -24}, {136, 80}, UiKit::Style::Gold);
  Button* quit = UiKit::TextButton(s, "QUIT", kBottom, {150, -24}, {136, 80}, UiKit::Style::Red);
  form->firstFocus = play;

  // Level pages in a scroll view, with arrows and page dots.
  Picture* levels = UiKit::Panel(top, kTopRight, {-40, 136}, {660, 300});
  Transform* l = &levels->transform();
  Label* world1 = UiKit::Text(l, "World 1", kTop, {0, 26}, 5, UiKit::kInk);
  world1->outline = false;
  world1->size.x = 300;
  auto* view = world.CreateObject("Pages", l)->AddComponent<ScrollView>();
  view->Place(kTop, {0, 62}, {500, 190});
  GameObject* content = world.CreateObject("Content", &view->transform());
  std::vector<Ref<Picture>> dots;
  for (int page = 0; page < kPages; ++page) {
    auto* p = world.CreateObject("Page " + std::to_string(page + 1), &content->transform())->AddComponent<Widget>();
    // Pages lie one view width apart, so a centred page fills the view and its neighbours are
    // clipped away.
    p->Place(kMiddle, {500.0f * page, 0}, {500, 190});
    for (int i = 0; i < kColumns * kRows; ++i) {
      // Numbering runs on across pages: on the second page (page 1) the third button (i = 2) is 1
      // * 4 * 2 + 2 + 1 = 11.
      int level = page * kColumns * kRows + i + 1;
      // Columns fall at -180, -60, 60 and 180 and rows at -45 and 47, measured from the page's
      // middle.
      Vector2 at{-180.0f + 120 * (i % kColumns), -45.0f + 92 * (i / kColumns)};
      bool open = level <= kUnlocked;
      // Among the open levels a multiple of 4 shows a star instead of its number; with six open
      // that is level 4.
      Button* b = open && level % 4 != 0
                      ? UiKit::TextButton(&p->transform(), std::to_string(level), kMiddle, at, {104, 80},
                                          UiKit::Style::Blue)
                      : UiKit::IconButton(&p->transform(), open ? "ui_icon_star" : "ui_icon_lock", kMiddle, at, 84,
                                          open ? UiKit::Style::Red : UiKit::Style::Grey);
      // Icon buttons come out 84 square, so their box is changed to the size of the numbered ones
      // and the grid stays even.
      b->gameObject().GetComponent<Widget>()->size = {104, 80};
    }
    Picture* dot = UiKit::Image(l, "ui_dot", kBottom, {-30.0f + 30 * page, -22}, {24, 24});
    dots.emplace_back(dot);
  }
  Button* back = UiKit::IconButton(l, "ui_icon_arrow", kLeft, {14, 6}, 64, UiKit::Style::Gold);
  // Mirrors the icon child and leaves the button's face as it is. This relies on the name "Icon"
  // that IconButton gives the child.
  back->gameObject().transform().Find("Icon")->gameObject().GetComponent<Picture>()->flipX = true;
  Button* next = UiKit::IconButton(l, "ui_icon_arrow", kRight, {-14, 6}, 64, UiKit::Style::Gold);

  // A picture from bytes, as the more-games list downloads its icons.
  auto* picture = world.CreateObject("Downloaded", top)->AddComponent<TextureWidget>();
  picture->Place(kBottom, {0, -134}, {96, 96});
  std::vector<uint8_t> png = SamplePng();
  picture->LoadFromBytes(png.data(), png.size());
  UiKit::Text(top, "a downloaded picture", kBottom, {0, -100}, 3);

  Label* toast = UiKit::Text(top, " ", kBottom, {0, -250}, 6, UiKit::kWhite);
  // Measured for a single space, so it is widened by hand for the messages to come.
  toast->size.x = 600;
  // Hidden until the first message, as DrawObject skips an object this transparent.
  toast->alpha = 0;

  OnScreenControls* controls = OnScreenControls::Build(top);
  controls->alwaysShow = true;

  // What the taps do.
  Ref<Label> message(toast);
  // Copied into each callback below along with its handle to the message label.
  auto say = [message](std::string text) { Toast(message.get(), text); };
  play->onClick = [say] { say("Let's go!"); };
  more->onClick = [say] { say("The shop is open"); };
  quit->onClick = [say] { say("See you soon"); };
  pause->onClick = [say] { say("Paused"); };
  shop->onClick = [say] { say("Coins: 1250"); };
  // Indexed by the value of Control, so the names must keep that enum's order and number.
  const char* names[] = {"Left", "Right", "Down", "Jump", "Fire"};
  for (int c = 0; c < OnScreenControls::kControls; ++c)
    controls->Bind(static_cast<OnScreenControls::Control>(c), [say, name = std::string(names[c])] { say(name); }, {});
  for (int page = 0; page < kPages; ++page) {
    Transform* p = view->Page(page);
    for (int i = 0; i < p->childCount(); ++i) {
      // Works out the same number as the loop that made the buttons, so a page's children must
      // stay just its buttons, in the order they were made.
      int level = page * kColumns * kRows + i + 1;
      if (auto* b = p->GetChild(i)->gameObject().GetComponent<Button>())
        b->onClick = [say, level] {
          say(level <= kUnlocked ? "Level " + std::to_string(level) : "Level " + std::to_string(level) + " is locked");
        };
    }
  }
  Ref<ScrollView> pages(view);
  Ref<Label> worldName(world1);
  auto mark = [dots, worldName](int page) {
    for (int i = 0; i < static_cast<int>(dots.size()); ++i)
      if (Picture* d = dots[static_cast<size_t>(i)].get())
        d->color = i == page ? UiKit::kGold : Color{120, 96, 80, 255};
    if (Label* w = worldName.get()) w->SetText("World " + std::to_string(page + 1));
  };
  // Sets the first dot and title by hand, before any page has been centred.
  mark(0);
  view->onCentered = mark;
  back->onClick = [pages] {
    // Limits are left to CenterOnPage: from the first page this asks for page -1.
    if (ScrollView* v = pages.get()) v->CenterOnPage(v->targetPage() - 1);
  };
  next->onClick = [pages] {
    if (ScrollView* v = pages.get()) v->CenterOnPage(v->targetPage() + 1);
  };
  return root;
}
