#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

#include "core/EncryptManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/World.h"

// Base of the scene controllers: T::Instance() gives the scene's controller, adopting the first one
// found in the current world or making one on a new object. A controller whose object went with its
// scene counts as absent, so after a scene change the next call adopts the new scene's controller.
// Derived classes put their own creation work in OnAwake(); Awake belongs to the adoption here.
template <class T>
class MonoSingleton : public Component {
 public:
  static T* Instance() {
    if (T* current = m_Instance.get()) return current;
    World* world = World::Current();
    if (!world) {
      Log::Error(DECODED("MonoSingleton: no world to look in for ") + TypeName());
      return nullptr;
    }
    if (T* found = world->FindObjectOfType<T>()) {
      Adopt(found);
    } else {
      Log::Info(DECODED("MonoSingleton: none in the scene, making one: ") + TypeName());
      GameObject* object = world->CreateObject(DECODED("Singleton - ") + TypeName());
      T* made = object->AddComponent<T>();
      if (!m_Instance) Adopt(made);  // its Awake waits while the world is building
    }
    T* adopted = m_Instance.get();
    if (!adopted) Log::Error(DECODED("MonoSingleton: could not make ") + TypeName());
    return adopted;
  }
  static bool isInstanced() { return static_cast<bool>(m_Instance); }

  // Once, when this instance is adopted.
  virtual void Init() {}

 protected:
  void Awake() final {
    if (!m_Instance) Adopt(static_cast<T*>(this));  // a second one is left alone
    OnAwake();
  }
  virtual void OnAwake() {}

 private:
  static void Adopt(T* instance) {
    m_Instance.Reset(instance);
    MonoSingleton& base = *instance;
    if (!base.initialised_) {
      base.initialised_ = true;
      instance->Init();
    }
  }
  static std::string TypeName() {
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : typeid(T).name();
    std::free(name);
    return out;
  }

  static inline Ref<T> m_Instance;
  bool initialised_ = false;
};
