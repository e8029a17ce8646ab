/*
 * Draws frames into a surface in memory through a software renderer. Drawing may wait in the
 * canvas and then in SDL, so both are flushed, in that order, before the pixels are handed out.
 */
#include "engine/backend/HeadlessBackend.h"

#include <SDL.h>

#include "engine/Log.h"

HeadlessBackend::HeadlessBackend() {
  target_ = SDL_CreateRGBSurfaceWithFormat(0, Canvas::kWidth, Canvas::kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  if (target_) renderer_ = SDL_CreateSoftwareRenderer(target_);
  if (!renderer_) {
    Log::Error(std::string("cannot make the off-screen renderer: ") + SDL_GetError());
    return;
  }
  canvas_ = std::make_unique<Canvas>(renderer_);
  canvas_->SetLayoutPixels(target_);
}

// Taken down in reverse order of making: the canvas uses the renderer, and the renderer draws into
// the surface.
HeadlessBackend::~HeadlessBackend() {
  canvas_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (target_) SDL_FreeSurface(target_);
}

void HeadlessBackend::BeginFrame() { canvas_->ClearWhenDrawn({0, 0, 0, 255}); }

void HeadlessBackend::Present() {
  canvas_->Flush();
  SDL_RenderPresent(renderer_);
}

SDL_Surface* HeadlessBackend::surface() {
  canvas_->Flush();
  SDL_RenderFlush(renderer_);
  return target_;
}

SDL_Surface* HeadlessBackend::Capture() { return SDL_ConvertSurfaceFormat(surface(), SDL_PIXELFORMAT_RGBA32, 0); }
