#pragma once
#include <any>

#include "core/EventDispatcher.h"

class Component;

// Short forms for components: register with and post to the current dispatcher. The component named
// first is only the one making the call; it is not kept.
class EventDispatcherExtension {
 public:
  static void RegisterListener(Component& listener, EventID eventID, EventDispatcher::Callback callback);
  static void PostEvent(Component& listener, EventID eventID, const std::any& param);
  static void PostEvent(Component& sender, EventID eventID);
};
