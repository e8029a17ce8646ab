/*
 * Keeps a list of callbacks per event and calls them when the event is posted. Instance() finds or
 * makes the one dispatcher that s_instance refers to, while Awake and OnDestroy keep that
 * reference right when a second dispatcher appears or the current one goes.
 */
#include "core/EventDispatcher.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

EventDispatcher::Callback EventDispatcher::Callback::From(std::function<void(const std::any&)> fn) {
  static uint64_t serial = 0;
  Callback c;
  c.call_ = std::move(fn);
  // Counting starts at 1 while member callbacks keep serial 0, so a wrapped function never equals
  // one of those or another wrapped function.
  c.serial_ = ++serial;
  return c;
}

EventDispatcher* EventDispatcher::Instance() {
  if (EventDispatcher* current = s_instance.get()) return current;
  World* world = World::Current();
  if (!world) {
    Log::Error("EventDispatcher: no world to make a dispatcher in");
    return nullptr;
  }
  GameObject* object = world->CreateObject("Singleton - EventDispatcher");
  EventDispatcher* made = object->AddComponent<EventDispatcher>();
  if (!s_instance) s_instance.Reset(made);  // its Awake waits while the world is building
  return s_instance.get();
}

void EventDispatcher::Awake() {
  if (EventDispatcher* current = s_instance.get(); current && current != this) {
    world().Destroy(&gameObject());
    return;
  }
  s_instance.Reset(this);
}

void EventDispatcher::OnDestroy() {
  // A duplicate removed by Awake also ends up here and must not clear the reference to the
  // dispatcher still in use.
  if (s_instance.get() != this) return;
  ClearAllListener();
  s_instance.Reset(nullptr);
}

void EventDispatcher::RegisterListener(EventID eventID, Callback callback) {
  // Duplicates are kept: a callback registered twice is called twice per post and needs two
  // removals.
  _listeners[eventID].push_back(std::move(callback));
}

void EventDispatcher::RemoveListener(EventID eventID, const Callback& callback) {
  auto entry = _listeners.find(eventID);
  if (entry == _listeners.end()) return;
  auto& chain = entry->second;
  auto last = std::find(chain.rbegin(), chain.rend(), callback);
  // A reverse iterator's base() lies one element further on, hence the step first. With A, B, A
  // and callback A, the last A goes and A, B remain.
  if (last != chain.rend()) chain.erase(std::next(last).base());
}

void EventDispatcher::PostEvent(EventID eventID, const std::any& param) {
  auto entry = _listeners.find(eventID);
  if (entry == _listeners.end()) return;
  if (entry->second.empty()) {
    _listeners.erase(entry);
    return;
  }
  // A callback may change the table; this post keeps to the chain it started with.
  const std::vector<Callback> chain = entry->second;
  for (const Callback& callback : chain) callback(param);
}

size_t EventDispatcher::ListenerCount(EventID eventID) const {
  auto entry = _listeners.find(eventID);
  return entry == _listeners.end() ? 0 : entry->second.size();
}
