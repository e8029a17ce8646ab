/*
 * Makes pieces of screen interface as game objects in their parent's world, and hangs sound and
 * actions on buttons. Child creates the object, Box puts a coloured Picture on it, and AddCurtain
 * joins several boxes into a whole intro cover. Nothing is kept between calls; the returned
 * pointers let the caller adjust what was made.
 */
#include "scenes/ScreenParts.h"

#include "core/ControlManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundBank.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/UiKit.h"
#include "engine/ui/Widget.h"
#include "engine/text/Translate.h"

GameObject* ScreenParts::Child(Transform* parent, const std::string& name) {
  return parent->gameObject().world().CreateObject(name, parent);
}

Picture* ScreenParts::Box(Transform* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                          Color c) {
  auto* p = Child(parent, name)->AddComponent<Picture>();
  p->Place(anchor, position, size);
  p->color = c;
  return p;
}

Label* ScreenParts::Clock(Transform* parent, Vector2 at, const std::string& seconds) {
  auto* clock = Child(parent, "Time")->AddComponent<Picture>();
  clock->SetSprite("ui_chip");
  clock->SetBorder(4);
  clock->Place({0, 0}, at, {120, 64});
  UiKit::Text(&clock->transform(), _("TIME"), {0.5f, 0}, {0, 7}, 2.5f, UiKit::kGold);
  Label* time = UiKit::Text(&clock->transform(), seconds, {0.5f, 1}, {0, -7}, 4);
  // 100 of the chip's 120 units leaves 10 on each side; a longer number shrinks to stay inside.
  time->size.x = 100;
  time->shrinkToFit = true;
  return time;
}

ScreenParts::Curtain ScreenParts::AddCurtain(World& world, int order, Color panels) {
  GameObject* root = UiKit::Root(world, "StartGame", order);
  Transform* t = &root->transform();
  root->AddComponent<Widget>()->fillParent = true;
  const Vector2 middle{0.5f, 0.5f};
  // Each panel is 360 high and centred 180 from the middle, so they span -360 to 0 and 0 to 360
  // and meet at the seam, where both gold edges lie.
  Picture* top = Box(t, "Top", middle, {0, -180}, {1280, 360}, panels);
  Box(&top->transform(), "Edge", {0.5f, 1}, {0, 0}, {1280, 8}, UiKit::kGold);
  Picture* bottom = Box(t, "Bottom", middle, {0, 180}, {1280, 360}, panels);
  Box(&bottom->transform(), "Edge", {0.5f, 0}, {0, 0}, {1280, 8}, UiKit::kGold);
  GameObject* cover = Child(t, "Cover");
  cover->AddComponent<Widget>()->fillParent = true;
  return {root, &cover->transform()};
}

Label* ScreenParts::Ink(Label* l) {
  l->color = UiKit::kInk;
  l->outline = false;
  return l;
}

void ScreenParts::OnClick(Button* b, std::function<void()> action) {
  // Replaces the button's earlier handler. With no current world the sound is skipped and the
  // action still runs; an empty action would throw when called.
  b->onClick = [action = std::move(action)] {
    if (World* w = World::Current())
      w->Service<AudioMixer>().PlayOneShot(SoundBank::Get("click"), ControlManager::GetVolumeSound(), "ui");
    action();
  };
}
