/*
 * Puts together UI objects from code: each builder makes an object, adds its widget component,
 * sets look and place, and returns a component the caller can adjust further. Compound widgets are
 * stacked from simpler ones: a button is a sliced picture and a Button on one object with a
 * caption or icon child, and a counter is a chip holding an icon and a label. No state is kept
 * between calls.
 */
#include "engine/ui/UiKit.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/Widget.h"

namespace {
// The world is taken from the parent, so the builders need no world argument, but the parent must
// not be null.
GameObject* Child(Transform* parent, const std::string& name) {
  return parent->gameObject().world().CreateObject(name, parent);
}

void Place(Widget* w, Vector2 anchor, Vector2 position, Vector2 size) { w->Place(anchor, position, size); }
}  // namespace

const char* UiKit::ButtonSprite(Style style) {
  switch (style) {
    case Style::Green: return "ui_button";
    case Style::Blue: return "ui_button_blue";
    case Style::Red: return "ui_button_red";
    case Style::Gold: return "ui_button_gold";
    case Style::Grey: return "ui_button_grey";
  }
  // Reached only by a value outside the enum, which then gets the green look.
  return "ui_button";
}

GameObject* UiKit::Root(World& world, const std::string& name, int sortingOrder) {
  GameObject* g = world.CreateObject(name);
  g->AddComponent<UiCanvas>()->sortingOrder = sortingOrder;
  return g;
}

Widget* UiKit::Group(Transform* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size) {
  auto* w = Child(parent, name)->AddComponent<Widget>();
  Place(w, anchor, position, size);
  return w;
}

Label* UiKit::Text(Transform* parent, std::string_view text, Vector2 anchor, Vector2 position, float fontSize,
                   Color color) {
  auto* l = Child(parent, "Label")->AddComponent<Label>();
  l->SetText(text);
  l->fontSize = fontSize;
  l->color = color;
  // Must follow the text and font size, since Place below is given the size measured from them.
  l->FitToText();
  Place(l, anchor, position, l->size);
  // The text hugs the side its anchor is on: x of 0 gives Left, 0.5 Centre, 1 Right.
  l->align = anchor.x < 0.25f ? Label::Align::Left : anchor.x > 0.75f ? Label::Align::Right : Label::Align::Centre;
  return l;
}

Label* UiKit::Fit(Label* label, Vector2 box) {
  label->size = box;
  label->shrinkToFit = true;
  return label;
}

Picture* UiKit::Image(Transform* parent, std::string_view sprite, Vector2 anchor, Vector2 position, Vector2 size) {
  auto* p = Child(parent, std::string(sprite))->AddComponent<Picture>();
  p->SetSprite(sprite);
  Place(p, anchor, position, size);
  return p;
}

Picture* UiKit::Panel(Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
  auto* p = Child(parent, "Panel")->AddComponent<Picture>();
  p->SetSprite("ui_panel");
  p->SetBorder(4);
  // Stops touches even without a target of its own, so a tap between the panel's buttons does not
  // reach what lies beneath.
  p->blocksTouches = true;
  Place(p, anchor, position, size);
  return p;
}

Picture* UiKit::Dim(Transform* parent, float opacity) {
  auto* p = Child(parent, "Dim")->AddComponent<Picture>();
  // Takes the parent's box instead of being placed. It must come before the form's panel among the
  // children, or it would darken the panel too.
  p->fillParent = true;
  p->color = {10, 6, 24, 255};
  p->alpha = opacity;
  p->blocksTouches = true;
  return p;
}

Button* UiKit::TextButton(Transform* parent, std::string_view caption, Vector2 anchor, Vector2 position, Vector2 size,
                          Style style) {
  GameObject* g = Child(parent, "Button " + std::string(caption));
  // The face is the object's Widget, so its box is also the area a touch has to hit; Button is not
  // placed itself.
  auto* face = g->AddComponent<Picture>();
  face->SetSprite(ButtonSprite(style));
  face->SetBorder(4);
  Place(face, anchor, position, size);
  auto* b = g->AddComponent<Button>();
  // The caption sits a little above the middle, clear of the button's lip.
  Label* text = Text(&g->transform(), caption, {0.5f, 0.5f}, {0, -4}, size.y >= 90 ? 5.0f : 4.0f);
  // A 136 by 80 button leaves its caption 112 by 64; longer words shrink instead of running over
  // the border.
  Fit(text, {size.x - 24, size.y - 16});
  text->gameObject().name = "Caption";
  return b;
}

Button* UiKit::IconButton(Transform* parent, std::string_view icon, Vector2 anchor, Vector2 position, float size,
                          Style style) {
  GameObject* g = Child(parent, "Button " + std::string(icon));
  auto* face = g->AddComponent<Picture>();
  face->SetSprite(ButtonSprite(style));
  face->SetBorder(4);
  Place(face, anchor, position, {size, size});
  auto* b = g->AddComponent<Button>();
  float side = size * 0.56f;
  // Callers look the child up by this name, for example to flip an arrow.
  Image(&g->transform(), icon, {0.5f, 0.5f}, {0, -size * 0.04f}, {side, side})->gameObject().name = "Icon";
  return b;
}

Slider* UiKit::MakeSlider(Transform* parent, Vector2 anchor, Vector2 position, float width) {
  auto* s = Child(parent, "Slider")->AddComponent<Slider>();
  Place(s, anchor, position, {width, 48});
  s->knobWidth = 42;
  s->trackSprite = SpriteLibrary::Find("ui_slider_track");
  s->fillSprite = SpriteLibrary::Find("ui_slider_fill");
  s->knobSprite = SpriteLibrary::Find("ui_slider_knob");
  s->trackBorder = 3;
  s->fillColor = kWhite;
  return s;
}

Label* UiKit::Counter(Transform* parent, std::string_view icon, std::string_view text, Vector2 anchor, Vector2 position,
                      float width) {
  auto* chip = Child(parent, "Counter " + std::string(icon))->AddComponent<Picture>();
  chip->SetSprite("ui_chip");
  chip->SetBorder(4);
  Place(chip, anchor, position, {width, 64});
  Picture* picture = Image(&chip->transform(), icon, {0, 0.5f}, {10, 0}, {48, 48});
  picture->SetNativeSize();
  Label* l = Text(&chip->transform(), text, {0, 0.5f}, {70, -2}, 4);
  // The label starts 70 in and keeps 14 free on the right: a width of 200 leaves 116 for the
  // number.
  l->size.x = width - 84;
  l->shrinkToFit = true;  // counts run up to ten digits
  return l;
}
