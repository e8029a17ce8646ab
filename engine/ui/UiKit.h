#pragma once
#include <string>
#include <string_view>

#include "engine/Vec.h"
#include "engine/render/Color.h"

class Button;
class GameObject;
class Label;
class Picture;
class Slider;
class Transform;
class Widget;
class World;

// Builders of the game's widgets in the house look (data/art/ui.art), for forms put together in code.
// Positions are offsets from an anchor point of the parent's box that is also the new box's pivot:
// {0,0} top-left, {0.5,0.5} middle, {1,1} bottom-right.
class UiKit {
 public:
  enum class Style { Green, Blue, Red, Gold, Grey };
  static constexpr Color kWhite{255, 255, 255, 255};
  static constexpr Color kGold{255, 214, 74, 255};
  static constexpr Color kInk{58, 36, 24, 255};  // dark text on the cream panels

  static const char* ButtonSprite(Style style);

  static GameObject* Root(World& world, const std::string& name, int sortingOrder = 0);
  static Widget* Group(Transform* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size);
  static Label* Text(Transform* parent, std::string_view text, Vector2 anchor, Vector2 position, float fontSize = 4,
                     Color color = kWhite);
  // Holds a text to a box of its own, drawn smaller when it runs long (a translation may). The box
  // keeps the label's anchor and pivot.
  static Label* Fit(Label* label, Vector2 box);
  static Picture* Image(Transform* parent, std::string_view sprite, Vector2 anchor, Vector2 position, Vector2 size);
  // The framed cream panel of forms; it takes the touches that land on it.
  static Picture* Panel(Transform* parent, Vector2 anchor, Vector2 position, Vector2 size);
  // A box of the whole parent that darkens what lies under a form and keeps touches from it.
  static Picture* Dim(Transform* parent, float opacity = 0.55f);
  static Button* TextButton(Transform* parent, std::string_view caption, Vector2 anchor, Vector2 position, Vector2 size,
                            Style style = Style::Green);
  static Button* IconButton(Transform* parent, std::string_view icon, Vector2 anchor, Vector2 position, float size,
                            Style style = Style::Blue);
  static Slider* MakeSlider(Transform* parent, Vector2 anchor, Vector2 position, float width);
  // A dark chip with an icon and a number, as the heads-up display shows coins and hearts; returns its label.
  static Label* Counter(Transform* parent, std::string_view icon, std::string_view text, Vector2 anchor,
                        Vector2 position, float width = 200);
};
