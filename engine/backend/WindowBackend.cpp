#include "engine/backend/WindowBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/Log.h"
#include "engine/backend/GlProbe.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteIcon.h"
#include "engine/render/SpriteLibrary.h"

bool WindowBackend::StartSdl() {
  GlProbe::Start();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER | SDL_INIT_AUDIO) == 0) return true;
  Log::Info(std::string("no sound device (") + SDL_GetError() + "); playing without sound");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) == 0) return true;
  Log::Error(std::string("cannot start video: ") + SDL_GetError());
  return false;
}

bool WindowBackend::HasDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  if (SDL_getenv("SDL_VIDEODRIVER")) return true;
  return std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

namespace {
// Unless the renderer was chosen by hand, SDL's own software renderer is faster than a GL driver that
// rasterises on the CPU: it writes the window's framebuffer in one pass instead of sampling textures
// pixel by pixel.
void NoteSoftwareGl(const std::string& name) {
  Log::Info("the GL driver draws in software (" + name + "); using SDL's software renderer");
}
}  // namespace

WindowBackend::WindowBackend(const Options& options) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // nearest: crisp pixel art at any size
  auto open = [&] {
    const int x = options.placed ? options.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = options.placed ? options.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    window_ = SDL_CreateWindow(options.title.c_str(), x, y, options.width, options.height, SDL_WINDOW_RESIZABLE);
    if (!window_) Log::Error(std::string("cannot open a window: ") + SDL_GetError());
    else SDL_SetWindowMinimumSize(window_, Canvas::kWidth / 4, Canvas::kHeight / 4);
    return window_ != nullptr;
  };
  if (!open()) return;
  std::string glName;
  const GlProbe::Verdict verdict = GlProbe::Wait(&glName);
  if (verdict == GlProbe::Verdict::Software) NoteSoftwareGl(glName);
  if (verdict == GlProbe::Verdict::Accelerated || verdict == GlProbe::Verdict::Unknown) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_ = SDL_CreateRenderer(window_, -1, flags);
  }
  if (renderer_ && verdict == GlProbe::Verdict::Unknown && GlProbe::DrawsInSoftware(renderer_, glName)) {
    NoteSoftwareGl(glName);
    // A fresh window, free of the GL context's visual.
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (!open()) return;
  } else if (verdict == GlProbe::Verdict::None) {
    Log::Info("no accelerated renderer; drawing in software");
  } else if (!renderer_ && verdict != GlProbe::Verdict::Software) {
    Log::Info(std::string("no accelerated renderer (") + SDL_GetError() + "); drawing in software");
  }
  if (!renderer_) {
    // Straight into the window's own framebuffer, not through a texture of some other renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) {
    Log::Error(std::string("cannot make a renderer: ") + SDL_GetError());
    return;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    // SDL's software renderer says it waits for the display, but a window's framebuffer never does.
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) && !(info.flags & SDL_RENDERER_SOFTWARE);
    Log::Info(std::string("renderer ") + info.name + (vsync_ ? " with vsync" : ""));
  }
  canvas_ = std::make_unique<Canvas>(renderer_);
  NoteWindowed();
  if (options.fullscreen) SetFullscreen(true);
  Relayout();
}

void WindowBackend::NoteWindowed() {
  if (!window_ || fullscreen()) return;
  Bounds b;
  SDL_GetWindowPosition(window_, &b.x, &b.y);
  SDL_GetWindowSize(window_, &b.width, &b.height);
  if (b.width > 0 && b.height > 0) windowed_ = b;
}

bool WindowBackend::fullscreen() const { return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

WindowBackend::~WindowBackend() {
  canvas_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

void WindowBackend::Relayout() {
  repaint_ = true;
  int w = 0, h = 0, winW = 0, winH = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_GetWindowSize(window_, &winW, &winH);
  if (w <= 0 || h <= 0) return;
  outW_ = w, outH_ = h;
  Letterbox box = Letterbox::Fit(w, h, winW);
  if (!(box.mapping == box_.mapping)) mappingChanged_ = true;
  box_ = box;
}

void WindowBackend::UseLayoutViewport() {
  SDL_RenderSetScale(renderer_, box_.scale, box_.scale);
  SDL_Rect view{box_.viewportX, box_.viewportY, Canvas::kWidth, Canvas::kHeight};
  SDL_RenderSetViewport(renderer_, &view);
}

bool WindowBackend::NeedsDrawing(uint64_t signature) {
  if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) {
    repaint_ = true;
    return false;
  }
  if (!repaint_ && signature == shown_) return false;
  repaint_ = false;
  shown_ = signature;
  return true;
}

bool WindowBackend::TakeMappingChanged() {
  bool changed = mappingChanged_;
  mappingChanged_ = false;
  return changed;
}

void WindowBackend::BeginFrame() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (w != outW_ || h != outH_) Relayout();
  // With no bars the canvas clears the layout only when nothing opaque covers it first.
  if (box_.cornerX == 0 && box_.cornerY == 0 && box_.scale * Canvas::kWidth == static_cast<float>(outW_) &&
      box_.scale * Canvas::kHeight == static_cast<float>(outH_)) {
    UseLayoutViewport();
    // One to one in software: the canvas may write the window's own pixels.
    canvas_->SetLayoutPixels(canvas_->software() && box_.scale == 1 ? SDL_GetWindowSurface(window_) : nullptr);
    canvas_->ClearWhenDrawn({0, 0, 0, 255});
    return;
  }
  canvas_->SetLayoutPixels(nullptr);
  // Scale first: a viewport is kept in the units of the scale in force when it is set.
  SDL_RenderSetScale(renderer_, 1, 1);
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  UseLayoutViewport();
}

void WindowBackend::Present() {
  canvas_->Flush();
  SDL_RenderPresent(renderer_);
}

void WindowBackend::ToggleFullscreen() { SetFullscreen(!fullscreen()); }

void WindowBackend::SetFullscreen(bool on) {
  if (!window_ || on == fullscreen()) return;
  NoteWindowed();
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    Log::Error(std::string("cannot switch fullscreen: ") + SDL_GetError());
  Relayout();
}

void WindowBackend::SetIcon(const Sprite& sprite) {
  if (!window_) return;
  SDL_Surface* icon = SpriteIcon::Make(sprite, std::max(sprite.w, sprite.h) * 4);
  if (!icon) return;
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
}

bool WindowBackend::HandleEvent(const SDL_Event& e) {
  if (e.type == SDL_KEYDOWN && !e.key.repeat) {
    bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
    if (e.key.keysym.sym == SDLK_F11 ||
        (alt && (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER))) {
      ToggleFullscreen();
      return true;
    }
  }
  if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_MOVED) NoteWindowed();
  // The picture shown may be gone: drawn again whatever it holds.
  if (e.type == SDL_WINDOWEVENT &&
      (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
       e.window.event == SDL_WINDOWEVENT_RESTORED))
    repaint_ = true;
  if (e.type == SDL_WINDOWEVENT &&
      (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)) {
    NoteWindowed();
    Relayout();
    return true;
  }
  return false;
}

SDL_Surface* WindowBackend::Capture() {
  // Read the layout's area in output pixels, with the scale set aside for the read.
  const int w = box_.width, h = box_.height;
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!shot) return nullptr;
  canvas_->Flush();
  SDL_RenderSetScale(renderer_, 1, 1);
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_Rect area{box_.cornerX, box_.cornerY, w, h};
  int rc = SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch);
  UseLayoutViewport();
  if (rc != 0) {
    SDL_FreeSurface(shot);
    return nullptr;
  }
  return shot;
}
