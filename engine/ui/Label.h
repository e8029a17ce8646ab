#pragma once
#include <SDL_rect.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"
#include "engine/ui/Widget.h"

struct SDL_Surface;


// Text in the game's pixel font, placed in its box by alignment. An outline (on by default) or a
// drop shadow keeps it readable over the level. Lines break at '\n', and at spaces when wrap is on.
// Text laid out where it was the frame before, in opaque colours, is drawn from a picture of it made
// once, until it changes or moves; text that changes every frame stays boxes of font pixels.
class Label : public Widget {
 public:
  enum class Align { Left, Centre, Right };
  enum class VAlign { Top, Middle, Bottom };

  Color color{255, 255, 255, 255};
  float fontSize = 4;  // layout units per font pixel: capitals are 7 of them tall
  Align align = Align::Centre;
  VAlign valign = VAlign::Middle;
  bool outline = true;
  Color outlineColor{30, 18, 44, 255};
  bool shadow = false;
  Color shadowColor{0, 0, 0, 150};
  bool wrap = false;
  // Text wider or taller than the box is drawn smaller to fit it (a box of no size is left alone).
  bool shrinkToFit = false;

  void SetText(std::string_view text);
  const std::string& text() const { return text_; }
  // The text's size in layout units before scaling (capitals and line gaps; descenders hang below).
  Vector2 TextSize() const;
  // Makes the box as big as the text, plus padding on each side.
  void FitToText(float padding = 0);

  void Draw(UiPainter& painter, const UiFrame& frame) override;

  // Where the capitals of the text land when drawn in frame f (accents and outline reach a little past).
  UiRect TextRect(const UiFrame& f) const;

  static float LineHeight(float fontSize);
  // Whether the last frame drew it from its picture.
  bool drawnFromPicture() const { return fromPicture_; }
  // How much the text is drawn smaller to fit its box: 1 when it fits or is not to shrink.
  float FitScale() const;

 private:
  struct Run {
    int16_t line, x0, x1, y;  // font pixels from the line's top-left ink corner
  };
  void Rebuild() const;
  // Places the lines in f's box: fills lineX_, gives the pixel scale and the capitals' top and bottom.
  UiRect Layout(const UiFrame& f, float& px, float& py) const;
  // The boxes of one colour's runs, in layout pixels.
  void Boxes(const std::vector<Run>& runs, float px, float py, float oy, std::vector<SDL_Rect>& out) const;
  void Emit(UiPainter& painter, const std::vector<Run>& runs, float px, float py, float oy, Color c) const;
  // Draws from the picture when the text looks as last drawn; false to draw it box by box.
  bool DrawKept(UiPainter& painter, uint64_t look, float px, float py, float top, Color shade, Color edge, Color body);

  std::string text_;
  mutable bool dirty_ = true;
  mutable int builtWrap_ = -1;
  mutable std::vector<Run> body_, edge_, shadow_;
  mutable std::vector<int> lineWidths_;
  mutable std::vector<float> lineX_;
  uint64_t lastLook_ = 0;  // what the last frame drawn drew
  uint64_t pictureLook_ = 0;
  std::shared_ptr<SDL_Surface> picture_;
  SDL_Rect pictureAt_{};
  bool fromPicture_ = false;
};
