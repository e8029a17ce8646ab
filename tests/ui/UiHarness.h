/*
 * Lets UI tests play scripted touches and keys into a real world and look at the result, either
 * through the widgets or as drawn pixels. Each scripted frame is built from nothing, handed to the
 * input service and followed by one world tick of 1/60 second, so its effects can be checked as
 * soon as the call returns. The off-screen picture is independent of the world and draws whichever
 * UI system it is given.
 */
#pragma once
#include <SDL.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/render/Canvas.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"

// A world with input and UI, a UI root, and frames played exactly as scripted.
struct UiHarness {
  struct Finger {
    int id;
    TouchPhase phase;
    Vector2 at;
    Vector2 delta{};  // of its last movement, for speed
    // Zero, with a zero delta, describes a finger with no measured movement.
    float seconds = 0;
  };

  // Declared first because the two references below are taken from it during construction.
  World world{3};
  Input& input = world.Service<Input>();
  UiSystem& ui = world.Service<UiSystem>();
  GameObject* root;

  UiHarness() {
    Log::SetQuiet(true);
    Log::ClearCaptured();
    root = world.CreateObject("UI");
    root->AddComponent<UiCanvas>();
  }

  template <class T>
  T* Add(const std::string& name, Vector2 topLeft, Vector2 size, Transform* parent = nullptr) {
    // Without a parent the widget hangs under the canvas root. topLeft counts from the parent: a
    // page at 400 in a view at 200 starts at 600.
    GameObject* g = world.CreateObject(name, parent ? parent : &root->transform());
    T* w = g->template AddComponent<T>();
    w->Place({0, 0}, topLeft, size);
    return w;
  }

  // One frame with these touches (and keys newly down).
  void Frame(std::initializer_list<Finger> fingers, std::initializer_list<SDL_Keycode> keysDown = {}) {
    InputFrame f;
    for (const Finger& finger : fingers) {
      Touch& t = f.touches[static_cast<size_t>(f.touchCount++)];
      t = Touch{finger.id, finger.phase, finger.at, finger.delta, finger.seconds};
    }
    // Each key is both newly down and held for this frame only. The next frame starts blank, so
    // repeating a key gives separate presses.
    for (SDL_Keycode k : keysDown) {
      f.keysDown.set(static_cast<size_t>(InputFrame::KeyIndex(k)));
      f.keys.set(static_cast<size_t>(InputFrame::KeyIndex(k)));
    }
    input.PlayFrame(f);
    world.Tick(1.0f / 60);
  }
  void Idle(int frames = 1) {
    for (int i = 0; i < frames; ++i) Frame({});
  }
  // A finger put down, moved through the points, and lifted at the last one, a frame each.
  void Stroke(int id, std::initializer_list<Vector2> path) {
    // The path needs at least one point, as the first is read unchecked; a single point leaves the
    // finger down.
    const Vector2* p = path.begin();
    Frame({{id, TouchPhase::Began, *p}});
    Vector2 last = *p;
    for (++p; p != path.end(); ++p) {
      bool end = p + 1 == path.end();
      // The lift carries its own movement too: from 400 to 402 in 1/60 second is 120 units per
      // second.
      Frame({{id, end ? TouchPhase::Ended : TouchPhase::Moved, *p, *p - last, 1.0f / 60}});
      last = *p;
    }
  }
};

// An off-screen 1280 x 720 picture drawn by SDL's software renderer.
struct Offscreen {
  // RGBA32 puts the bytes in the order R, G, B, A on any machine, which At relies on.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, Canvas::kWidth, Canvas::kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  std::unique_ptr<Canvas> canvas = std::make_unique<Canvas>(renderer);

  ~Offscreen() {
    // The canvas draws through the renderer, so it must go first; left to its member destructor it
    // would outlive the renderer.
    canvas.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  void Draw(UiSystem& ui, Color background = {0, 0, 0, 255}) {
    canvas->Clear(background);
    ui.Render(*canvas);
    canvas->Flush();
    // SDL queues drawing commands; the surface holds the finished pixels only after this.
    SDL_RenderFlush(renderer);
  }
  Color At(int x, int y) const {
    // Rows are pitch bytes apart, which may be more than width * 4. Coordinates must lie inside
    // the picture.
    const auto* p = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  int Count(Color c, SDL_Rect area = {0, 0, Canvas::kWidth, Canvas::kHeight}) const {
    int n = 0;
    for (int y = area.y; y < area.y + area.h; ++y)
      for (int x = area.x; x < area.x + area.w; ++x) {
        Color p = At(x, y);
        // Alpha is left out of the comparison.
        n += p.r == c.r && p.g == c.g && p.b == c.b;
      }
    return n;
  }
  // The box holding every pixel of this colour; empty when there is none.
  SDL_Rect Bounds(Color c) const {
    int x0 = Canvas::kWidth, y0 = Canvas::kHeight, x1 = -1, y1 = -1;
    for (int y = 0; y < Canvas::kHeight; ++y)
      for (int x = 0; x < Canvas::kWidth; ++x) {
        Color p = At(x, y);
        if (p.r == c.r && p.g == c.g && p.b == c.b) {
          x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
      }
    // x1 and y1 are inclusive, hence the + 1: a lone pixel at (5, 7) gives {5, 7, 1, 1}.
    return x1 < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  }
};
