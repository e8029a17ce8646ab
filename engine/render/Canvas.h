#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct Sprite;

// Draws into the 1280 x 720 layout of one SDL renderer, window or off-screen alike. It owns the
// textures made from the sprite sheets and the built-in font, and remakes them when sheets are added.
class Canvas {
 public:
  static constexpr int kWidth = 1280, kHeight = 720;

  explicit Canvas(SDL_Renderer* renderer);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }

  void Clear(Color colour);  // the whole layout
  void FillRect(const SDL_Rect& rect, Color colour);
  // dst in layout pixels; angle clockwise in degrees about pivot (relative to dst's corner).
  void DrawSprite(const Sprite& sprite, const SDL_Rect& dst, double angle, int pivotX, int pivotY, bool flipX,
                  bool flipY, Color tint);
  // Top-left at (x, y); pixel is the size of one font pixel.
  void DrawText(std::string_view text, int x, int y, int pixel, Color colour);

  int drawCalls() const { return drawCalls_; }
  void ResetStats() { drawCalls_ = 0; }

 private:
  SDL_Texture* SheetTexture(int sheet);
  SDL_Texture* FontTexture();

  SDL_Renderer* renderer_;
  std::vector<SDL_Texture*> sheets_;
  uint64_t revision_ = ~0ull;
  SDL_Texture* font_ = nullptr;
  int drawCalls_ = 0;
};
