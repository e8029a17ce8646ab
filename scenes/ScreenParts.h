#pragma once
#include <functional>
#include <string>

#include "engine/Ref.h"
#include "engine/Vec.h"
#include "engine/render/Color.h"

class Button;
class GameObject;
class Label;
class Picture;
class Transform;
class World;

// The small parts the scenes' screens and forms are built from: named children, boxes of colour,
// labels in ink, and buttons that give a tick of sound before they act.
class ScreenParts {
 public:
  static GameObject* Child(Transform* parent, const std::string& name);
  // A box of colour placed by its anchor in the parent.
  static Picture* Box(Transform* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                      Color c);
  // The clock chip of a heads-up display, its corner at `at` from the parent's top left: a small
  // caption over the seconds, whose label it returns.
  static Label* Clock(Transform* parent, Vector2 at, const std::string& seconds);
  // The intro curtain, a root of its own at `order`: two panels of colour with gold edges that part
  // along their seam, and the cover that holds the card over it.
  struct Curtain {
    GameObject* root;
    Transform* cover;
  };
  static Curtain AddCurtain(World& world, int order, Color panels);
  // Dark text without its outline, for light panels.
  static Label* Ink(Label* l);
  // A tick of sound, then the action.
  static void OnClick(Button* b, std::function<void()> action);
  // An operation of an object, called while the object lives.
  template <class T>
  static std::function<void()> Call(T* owner, void (T::*op)()) {
    return [self = Ref<T>(owner), op] {
      if (T* o = self.get()) (o->*op)();
    };
  }
};
