#pragma once
#include "engine/GameObject.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Collider2D.h"

// Calls f on every enabled component of an active object. Reports are raised from inside the
// physics step, so a handler may switch objects off or add components while we go: the count is
// taken first and each component is checked before its call.
template <class F>
void ForEachLiveComponent(GameObject& object, F&& f) {
  if (object.destroyed()) return;
  const auto& components = object.components();
  const size_t n = components.size();
  for (size_t i = 0; i < n && i < components.size(); ++i) {
    if (!object.activeInHierarchy()) return;
    Component* c = components[i].get();
    if (c && c->isActiveAndEnabled() && !c->destroyed()) f(*c);
  }
}

// A collider's reports go to its own object and to its body's object when that is another one.
template <class F>
void ForEachReceiver(Collider2D& collider, F&& f) {
  GameObject& own = collider.gameObject();
  ForEachLiveComponent(own, f);
  if (Body2D* b = collider.attachedBody(); b && !b->destroyed() && &b->gameObject() != &own)
    ForEachLiveComponent(b->gameObject(), f);
}
