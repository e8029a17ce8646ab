#pragma once
#include <any>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

enum class EventID : int32_t {
  None = 0,
  Choose_Swap = 1,
  Laser_Hit_Cosmic = 2,
  Laser_Exit_Cosmic = 3,
  Shake_Camera = 4,
  GameWin = 5,
  Finish_Scroll_Snap = 6,
  Finish_Scale_Popup = 7,
  Save_Item_For_Undo = 8,
  Disable_Swap = 13,
};

// The scene's publish-subscribe table: callbacks registered under an event, called in the order of
// registration when the event is posted. It lives with its scene; the next scene gets a fresh one.
class EventDispatcher : public Component {
 public:
  // A callback with an identity, so that the same one can be taken out again.
  class Callback {
   public:
    // A member of an object: the same object and member make the same callback.
    template <class C>
    Callback(C* target, void (C::*method)(const std::any&))
        : call_([target, method](const std::any& p) { (target->*method)(p); }), target_(target) {
      Name(method);
    }
    template <class C>
    Callback(C* target, void (C::*method)())
        : call_([target, method](const std::any&) { (target->*method)(); }), target_(target) {
      Name(method);
    }
    // Any other function: each one made is its own callback, and its copies are the same one.
    static Callback From(std::function<void(const std::any&)> fn);

    void operator()(const std::any& param) const { call_(param); }
    bool operator==(const Callback& other) const {
      return target_ == other.target_ && kind_ == other.kind_ && serial_ == other.serial_ &&
             std::memcmp(method_, other.method_, sizeof method_) == 0;
    }

   private:
    Callback() = default;
    template <class M>
    static inline const char kKind = 0;
    template <class M>
    void Name(M method) {
      static_assert(sizeof(M) <= sizeof(method_));
      kind_ = &kKind<M>;
      std::memcpy(method_, &method, sizeof(M));
    }

    std::function<void(const std::any&)> call_;
    const void* target_ = nullptr;
    const void* kind_ = nullptr;
    unsigned char method_[2 * sizeof(void*)]{};
    uint64_t serial_ = 0;
  };

  // The current dispatcher; made on a new object "Singleton - EventDispatcher" when there is none.
  static EventDispatcher* Instance();
  static bool HasInstance() { return static_cast<bool>(s_instance); }

  void RegisterListener(EventID eventID, Callback callback);
  // Takes out the most recent registration of `callback`; the event keeps its (maybe empty) entry.
  void RemoveListener(EventID eventID, const Callback& callback);
  // Calls the event's callbacks as they stood when the post began; an empty entry is dropped.
  void PostEvent(EventID eventID, const std::any& param = {});
  void ClearAllListener() { _listeners.clear(); }
  size_t ListenerCount(EventID eventID) const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline Ref<EventDispatcher> s_instance;
  std::map<EventID, std::vector<Callback>> _listeners;
};
