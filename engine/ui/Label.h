#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"
#include "engine/ui/Widget.h"

// Text in the game's pixel font, placed in its box by alignment. An outline (on by default) or a
// drop shadow keeps it readable over the level. Lines break at '\n', and at spaces when wrap is on.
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
  // How much the text is drawn smaller to fit its box: 1 when it fits or is not to shrink.
  float FitScale() const;

 private:
  struct Run {
    int16_t line, x0, x1, y;  // font pixels from the line's top-left ink corner
  };
  void Rebuild() const;
  // Places the lines in f's box: fills lineX_, gives the pixel scale and the capitals' top and bottom.
  UiRect Layout(const UiFrame& f, float& px, float& py) const;
  void Emit(UiPainter& painter, const std::vector<Run>& runs, float px, float py, float oy, Color c) const;

  std::string text_;
  mutable bool dirty_ = true;
  mutable int builtWrap_ = -1;
  mutable std::vector<Run> body_, edge_, shadow_;
  mutable std::vector<int> lineWidths_;
  mutable std::vector<float> lineX_;
};
