/*
 * Turns a string into horizontal runs of font pixels for ink, outline and shadow, then draws those
 * runs as filled boxes or as one kept picture. Rebuild makes the runs only when needed and keeps
 * them in font pixels, so moving or recolouring a label reuses them. Layout calls Rebuild and then
 * fills lineX_, which Boxes reads, so Layout has to run before boxes are made. Draw hashes what
 * decides the boxes into a look, and DrawKept compares it with the previous one to choose between
 * picture and boxes.
 */
#include "engine/ui/Label.h"

#include <SDL_rect.h>
#include <SDL_render.h>
#include <SDL_surface.h>

#include <algorithm>
#include <cmath>

#include "engine/text/Utf8.h"
#include "engine/render/Canvas.h"
#include "engine/ui/UiFont.h"
#include "engine/ui/UiPainter.h"

namespace {
// Padding of a line's bitmap: one pixel of outline on the left and top, two on the right and bottom
// for the outline and the shadow.
constexpr int kPadLow = 1, kPadHigh = 2;

// Appends views into text, so they last only as long as its characters do. The loop runs while pos
// <= size, so an empty text gives one empty line and "a\n" gives two, "a" and an empty one. A
// wrapWidth of 0 or less turns wrapping off.
void SplitLines(std::string_view text, int wrapWidth, std::vector<std::string_view>& out) {
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    if (nl == std::string_view::npos) nl = text.size();
    std::string_view para = text.substr(pos, nl - pos);
    pos = nl + 1;
    if (wrapWidth <= 0 || UiFont::LineWidth(para) <= wrapWidth) {
      out.push_back(para);
      continue;
    }
    // Greedy by words; a word wider than the box stands alone.
    size_t start = 0, lastSpace = std::string_view::npos;
    // Going one step past the end tests the last word too. With room for "aa bb", the text "aa bb
    // cc" is found too wide at i = 8, "aa bb" is pushed, start becomes 6, and "cc" is left for the
    // push after the loop.
    for (size_t i = 0; i <= para.size(); ++i) {
      if (i < para.size() && para[i] != ' ') continue;
      std::string_view candidate = para.substr(start, i - start);
      // Requiring lastSpace > start keeps a leading or doubled space from pushing an empty line.
      if (UiFont::LineWidth(candidate) > wrapWidth && lastSpace != std::string_view::npos && lastSpace > start) {
        out.push_back(para.substr(start, lastSpace - start));
        start = lastSpace + 1;
      }
      lastSpace = i;
    }
    out.push_back(para.substr(start));
  }
}
}  // namespace

float Label::LineHeight(float fontSize) { return UiFont::kLineAdvance * fontSize; }

void Label::SetText(std::string_view text) {
  if (text == text_) return;
  text_.assign(text);
  dirty_ = true;
}

void Label::Rebuild() const {
  // The wrap width is in whole font pixels, the unit of LineWidth: a box 200 wide at font size 4
  // holds 50. The value 0 means no wrapping.
  int wrapWidth = wrap && fontSize > 0 ? static_cast<int>(size.x / fontSize) : 0;
  // Only the text and the wrap width shape the runs; colours, alignment and position are applied
  // later and need no rebuild.
  if (!dirty_ && wrapWidth == builtWrap_) return;
  dirty_ = false;
  builtWrap_ = wrapWidth;
  body_.clear();
  edge_.clear();
  shadow_.clear();
  lineWidths_.clear();
  // Shared by all labels so that their memory is reused; lines holds views into text_ and is
  // refilled on each rebuild.
  static std::vector<std::string_view> lines;
  static std::vector<uint8_t> bits;
  lines.clear();
  SplitLines(text_, wrapWidth, lines);
  // Bitmap rows start kAbove over the capitals, where their accents go.
  const int h = UiFont::kAbove + UiFont::kHeight + kPadLow + kPadHigh, top = UiFont::kAbove + kPadLow;
  for (size_t li = 0; li < lines.size(); ++li) {
    std::string_view line = lines[li];
    int width = UiFont::LineWidth(line);
    lineWidths_.push_back(width);
    const int w = width + kPadLow + kPadHigh;
    bits.assign(static_cast<size_t>(w * h), 0);
    auto at = [&](int x, int y) -> uint8_t& { return bits[static_cast<size_t>(y * w + x)]; };
    int x = 0;
    for (size_t pos = 0; pos < line.size();) {
      const UiFont::Glyph& g = UiFont::Find(Utf8::Next(line, pos));
      for (int r = -UiFont::kAbove; r < UiFont::kHeight; ++r)
        for (int col = 0; col < g.width; ++col)
          if (g.Ink(col, r)) at(x + col + kPadLow, r + top) = 1;
      // Leaves one blank column between glyphs.
      x += g.width + 1;
    }
    // 1: ink, 2: outline (ink's eight neighbours), 4: shadow (ink moved one down and right).
    for (int y = 0; y < h; ++y)
      for (int xx = 0; xx < w; ++xx) {
        // Ink pixels get no other bit, so the outline and shadow runs never lie under the body.
        // The tests look only at bit 1 while the pass writes only 2 and 4, so it can work in
        // place.
        if (at(xx, y) & 1) continue;
        uint8_t v = 0;
        for (int dy = -1; dy <= 1 && !(v & 2); ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            int sx = xx + dx, sy = y + dy;
            if (sx >= 0 && sy >= 0 && sx < w && sy < h && (at(sx, sy) & 1)) {
              v |= 2;
              break;
            }
          }
        if (xx > 0 && y > 0 && (at(xx - 1, y - 1) & 1)) v |= 4;
        at(xx, y) |= v;
      }
    // Joins neighbouring pixels of a row into one run with an exclusive end, and takes the padding
    // off again. Bitmap columns 3 to 5 become x0 = 2 and x1 = 5; an outline may start at -1.
    auto runs = [&](uint8_t mask, std::vector<Run>& out) {
      for (int y = 0; y < h; ++y)
        for (int xx = 0; xx < w;) {
          if (!(at(xx, y) & mask)) {
            ++xx;
            continue;
          }
          int end = xx;
          while (end < w && (at(end, y) & mask)) ++end;
          out.push_back({static_cast<int16_t>(li), static_cast<int16_t>(xx - kPadLow),
                         static_cast<int16_t>(end - kPadLow), static_cast<int16_t>(y - top)});
          xx = end;
        }
    };
    runs(1, body_);
    runs(2, edge_);
    runs(4, shadow_);
  }
}

Vector2 Label::TextSize() const {
  Rebuild();
  int widest = 0;
  for (int w : lineWidths_) widest = std::max(widest, w);
  int n = static_cast<int>(lineWidths_.size());
  // The last line counts only its ascent, not a full advance: three lines are two advances plus
  // one ascent.
  float height = n > 0 ? static_cast<float>((n - 1) * UiFont::kLineAdvance + UiFont::kAscent) : 0;
  return {widest * fontSize, height * fontSize};
}

void Label::FitToText(float padding) {
  bool wasWrapping = wrap;
  // Measured without wrapping, so the old box width has no say in the new one.
  wrap = false;
  Vector2 s = TextSize();
  wrap = wasWrapping;
  size = {s.x + 2 * padding, s.y + 2 * padding};
}

float Label::FitScale() const {
  if (!shrinkToFit || fontSize <= 0) return 1;
  const Vector2 text = TextSize();
  float scale = 1;
  // A little slack, so a box made by FitToText does not shrink its own text on rounding.
  if (size.x > 0 && text.x > size.x + 0.01f) scale = size.x / text.x;
  // The smaller ratio wins, so both directions fit: text of 200 by 40 in a box of 100 by 30 gives
  // 0.5 and 0.75, and 0.5 is used for both.
  if (size.y > 0 && text.y > size.y + 0.01f) scale = std::min(scale, size.y / text.y);
  return scale;
}

void Label::Boxes(const std::vector<Run>& runs, float px, float py, float oy, std::vector<SDL_Rect>& out) const {
  for (const Run& r : runs) {
    float ox = lineX_[static_cast<size_t>(r.line)];
    float top = oy + r.line * UiFont::kLineAdvance * py;
    // Both edges are rounded, rather than a start and a width, so runs that touch still share an
    // edge. At px = 1.5 and ox = 0, columns 0 to 1 fill 0 to 2 and columns 1 to 2 fill 2 to 3.
    int x0 = static_cast<int>(std::lround(ox + r.x0 * px)), x1 = static_cast<int>(std::lround(ox + r.x1 * px));
    int y0 = static_cast<int>(std::lround(top + r.y * py)), y1 = static_cast<int>(std::lround(top + (r.y + 1) * py));
    // A run that rounds to no width or height is dropped.
    if (x1 > x0 && y1 > y0) out.push_back({x0, y0, x1 - x0, y1 - y0});
  }
}

void Label::Emit(UiPainter& painter, const std::vector<Run>& runs, float px, float py, float oy, Color c) const {
  if (c.a == 0 || runs.empty()) return;
  Boxes(runs, px, py, oy, painter.scratch());
  painter.FillScratch(c);
}

namespace {
// Feeds bytes into a running hash; the result of one call is the start of the next, so the order
// of the calls matters.
uint64_t Mix(uint64_t h, const void* data, size_t bytes) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}
}  // namespace

bool Label::DrawKept(UiPainter& painter, uint64_t look, float px, float py, float top, Color shade, Color edge,
                     Color body) {
  Canvas& canvas = painter.canvas();
  // Opaque colours only: a picture of see-through boxes would not blend as the boxes themselves do.
  const bool opaque = (!shadow || shade.a == 255 || shade.a == 0) && (!outline || edge.a == 255 || edge.a == 0) &&
                      (body.a == 255 || body.a == 0);
  // A picture is made only on the second draw in a row with the same look, so text that changes or
  // moves on each draw does not pay for one.
  const bool steady = look == lastLook_;
  lastLook_ = look;
  // One layout pixel to one pixel drawn: scaled, a picture would round its edges other than the boxes'.
  float sx = 1, sy = 1;
  SDL_RenderGetScale(canvas.renderer(), &sx, &sy);
  if (!opaque || !steady || canvas.inWorld() || sx != 1 || sy != 1) return false;
  if (!picture_ || pictureLook_ != look) {
    // Boxes of each colour, as they would be filled, in the order they would be.
    struct Layer {
      const std::vector<Run>* runs;
      Color colour;
    };
    constexpr Color kNone{0, 0, 0, 0};
    const Layer layers[] = {{&shadow_, shadow ? shade : kNone}, {&edge_, outline ? edge : kNone}, {&body_, body}};
    std::vector<SDL_Rect> boxes[3];
    SDL_Rect all{};
    for (int i = 0; i < 3; ++i) {
      if (layers[i].colour.a == 0) continue;
      Boxes(*layers[i].runs, px, py, top, boxes[i]);
      // The union with an empty rectangle is the other rectangle, so all can start empty.
      for (const SDL_Rect& b : boxes[i]) SDL_UnionRect(&all, &b, &all);
    }
    // With no boxes there is nothing to keep; the caller then goes box by box, which draws nothing
    // either.
    if (SDL_RectEmpty(&all)) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, all.w, all.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    SDL_FillRect(s, nullptr, 0);
    for (int i = 0; i < 3; ++i) {
      const Color c = layers[i].colour;
      // Full alpha is right here because the opaque test let through only 255 and 0, and layers
      // with 0 have no boxes.
      const uint32_t argb = 0xFF000000u | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
      // Later layers overwrite earlier ones, as the boxes would on the canvas. Boxes are shifted
      // so that the corner of all becomes the surface's 0, 0.
      for (SDL_Rect b : boxes[i]) {
        b.x -= all.x;
        b.y -= all.y;
        SDL_FillRect(s, &b, argb);
      }
    }
    // SDL_FreeSurface is given as the deleter, since a surface must not be freed with delete.
    picture_.reset(s, SDL_FreeSurface);
    pictureLook_ = look;
    pictureAt_ = all;
  }
  const UiRect at{static_cast<float>(pictureAt_.x), static_cast<float>(pictureAt_.y),
                  static_cast<float>(pictureAt_.x + pictureAt_.w), static_cast<float>(pictureAt_.y + pictureAt_.h)};
  // The colours are already in the surface, so the tint is plain white.
  painter.DrawPicture(*this, picture_.get(), pictureLook_, at, {255, 255, 255, 255});
  return true;
}

UiRect Label::Layout(const UiFrame& f, float& px, float& py) const {
  Rebuild();
  const float fit = FitScale();
  // The absolute value keeps font pixels positive in a mirrored frame, so text is not drawn
  // backwards.
  px = fontSize * fit * std::fabs(f.scale.x);
  py = fontSize * fit * std::fabs(f.scale.y);
  const UiRect box = f.Rect();
  const int n = static_cast<int>(lineWidths_.size());
  const float blockH = ((n - 1) * UiFont::kLineAdvance + UiFont::kAscent) * py;
  float top = valign == VAlign::Top      ? box.y0
              : valign == VAlign::Bottom ? box.y1 - blockH
                                         : box.centre().y - blockH * 0.5f;
  // The top and each line's left edge are rounded to whole units, so equal font pixels fall the
  // same way wherever the box stands.
  top = std::round(top);
  lineX_.resize(lineWidths_.size());
  float left = 1e30f, right = -1e30f;
  for (size_t i = 0; i < lineWidths_.size(); ++i) {
    float w = lineWidths_[i] * px;
    // Each line is placed by its own width, so short lines are centred or right-aligned on their
    // own.
    float x = align == Align::Left ? box.x0 : align == Align::Right ? box.x1 - w : box.centre().x - w * 0.5f;
    lineX_[i] = std::round(x);
    left = std::min(left, lineX_[i]);
    right = std::max(right, lineX_[i] + w);
  }
  return {left, top, right, top + blockH};
}

UiRect Label::TextRect(const UiFrame& f) const {
  if (text_.empty() || fontSize <= 0) return {};
  float px = 0, py = 0;
  return Layout(f, px, py);
}

void Label::Draw(UiPainter& painter, const UiFrame& f) {
  // Cleared first, so each early return below reports that no picture was used.
  fromPicture_ = false;
  if (text_.empty() || fontSize <= 0) return;
  float px = 0, py = 0;
  const UiRect caps = Layout(f, px, py);
  if (px < 0.25f || py < 0.25f) return;
  const float left = caps.x0, right = caps.x1, top = caps.y0;
  const int n = static_cast<int>(lineWidths_.size());
  // Wider than the capitals, so that a label is not skipped while only its accents, outline or
  // shadow are in view. At px = 2 it reaches 4 units out on each side.
  UiRect ink{left - 2 * px, top - (2 + UiFont::kAbove) * py, right + 2 * px, top + (n * UiFont::kLineAdvance) * py};
  if (!painter.Visible(ink)) return;
  const Color shade = f.Tint(shadowColor), edge = f.Tint(outlineColor), body = f.Tint(color);
  // Everything the boxes follow from: the text as laid out, where and how big, and its colours.
  uint64_t look = 14695981039346656037ull;
  look = Mix(look, text_.data(), text_.size());
  const float where[] = {px, py, top};
  look = Mix(look, where, sizeof where);
  look = Mix(look, lineX_.data(), lineX_.size() * sizeof(float));
  const Color colours[] = {shade, edge, body};
  look = Mix(look, colours, sizeof colours);
  // Switching the shadow or outline changes the look even when text, place and colours stay the
  // same.
  const int flags[] = {shadow, outline, builtWrap_};
  look = Mix(look, flags, sizeof flags);
  if (painter.canvas().signing()) {
    // The same look signs the same whether it is drawn from the picture or box by box.
    painter.canvas().Sign(11);
    painter.canvas().Sign(look);
    // Returning before DrawKept leaves lastLook_ and the picture as the last real draw left them.
    return;
  }
  fromPicture_ = DrawKept(painter, look, px, py, top, shade, edge, body);
  if (fromPicture_) return;
  // Shadow first, body last: each colour may cover the one before it.
  if (shadow) Emit(painter, shadow_, px, py, top, shade);
  if (outline) Emit(painter, edge_, px, py, top, edge);
  Emit(painter, body_, px, py, top, body);
}
