#include "enemies/ControlGorvak.h"

#include "engine/GameObject.h"
#include "engine/World.h"

void ControlGorvak::Gun() { Breathe(listBuilet, numberGun, transform()); }

void ControlGorvak::MoveGun(GameObject& obj) { Fly(obj, transform()); }

void ControlGorvak::Fly(GameObject& obj, const Transform& launcher) {
  const Vector3 b = launcher.localPosition();
  // A launcher at local (100, 20) starts the fire at (55, 50) and sends it to (-1600, 20).
  obj.transform().setLocalPosition({b.x + kMouth.x, b.y + kMouth.y, 0});
  obj.SetActive(true);
  TweenOptions o;
  // Held by Ref, since the fire may be destroyed during the flight.
  o.onFinished = [fire = Ref<GameObject>(&obj)] {
    if (GameObject* f = fire.get()) {
      f->world().tweens().CancelAll(*f);
      f->SetActive(false);
    }
  };
  // Replaces a flight still running, whose end then never comes.
  obj.world().tweens().LocalPosition(obj, {-(b.x + kReach), b.y, 0}, kFlightTime, std::move(o));
}

bool ControlGorvak::Breathe(std::vector<Ref<GameObject>>& fires, int& number, const Transform& launcher) {
  // An empty slot among the four still uses up its turn, so one gap does not block the others.
  GameObject* fire = number >= 0 && static_cast<size_t>(number) < fires.size() ? fires[number].get() : nullptr;
  if (fire) Fly(*fire, launcher);
  // 0 to 3 in turn; a number set beyond the four stays where it is.
  if (number == kFires - 1) number = 0;
  else if (number < kFires - 1) ++number;
  return fire != nullptr;
}
