/*
 * Forwards each call to EventDispatcher::Instance(), which makes a dispatcher if there is none;
 * when it returns null, the registration or event is dropped. Posting without a parameter hands
 * the callbacks an empty std::any.
 */
#include "core/EventDispatcherExtension.h"

void EventDispatcherExtension::RegisterListener(Component&, EventID eventID, EventDispatcher::Callback callback) {
  if (EventDispatcher* dispatcher = EventDispatcher::Instance())
    dispatcher->RegisterListener(eventID, std::move(callback));
}

void EventDispatcherExtension::PostEvent(Component&, EventID eventID, const std::any& param) {
  if (EventDispatcher* dispatcher = EventDispatcher::Instance()) dispatcher->PostEvent(eventID, param);
}

void EventDispatcherExtension::PostEvent(Component&, EventID eventID) {
  if (EventDispatcher* dispatcher = EventDispatcher::Instance()) dispatcher->PostEvent(eventID, std::any());
}
