#pragma once
#include "engine/backend/Backend.h"

struct SDL_Renderer;

// Draws into a 1280 x 720 surface with SDL's software renderer: no display and no video start-up needed.
class HeadlessBackend : public Backend {
 public:
  HeadlessBackend();
  ~HeadlessBackend() override;

  bool ok() const { return canvas_ != nullptr; }
  Canvas& canvas() override { return *canvas_; }
  bool headless() const override { return true; }
  void BeginFrame() override;
  void Present() override;
  SDL_Surface* Capture() override;
  // The pixels drawn so far (ARGB8888, 1280 x 720), after pending drawing is flushed.
  SDL_Surface* surface();

 private:
  SDL_Surface* target_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<Canvas> canvas_;
};
