/*
 * Defines the scene object that owns its components and finds them by type, on itself, up through
 * its parents or down through its children. Lookups hand out bare pointers that stay owned by the
 * object, and pass over components already marked destroyed. The copier chosen in AddComponent is
 * what Component::CloneFrom later uses to copy a component's fields.
 */
#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"

class World;

// True unless the class (or a base) writes its own Component::CopyFrom.
template <class T>
inline constexpr bool kCopiedWhole = std::is_same_v<decltype(&T::CopyFrom), void (Component::*)(const Component&)>;

// A scene object: name, tag, layer (0-15), active flag, a transform and the components it owns.
class GameObject {
 public:
  GameObject(World& world, std::string name);
  ~GameObject();
  // Components are held by unique_ptr and the life token stands for this one object, so a copy
  // would make no sense.
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  std::string tag = "Untagged";
  std::string prefab;  // the prefab it was built from, for cloning

  World& world() const { return world_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  int layer() const { return layer_; }
  void setLayer(int layer);
  bool CompareTag(std::string_view t) const { return tag == t; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool destroyed() const { return destroyed_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    // The concrete type is known here and lost once the component is held by its base, so the
    // assignment is captured now. A class with its own CopyFrom, or one that cannot be assigned,
    // gets no copier.
    if constexpr (std::is_copy_assignable_v<T> && kCopiedWhole<T>)
      raw->copier_ = [](Component& to, const Component& from) { static_cast<T&>(to) = static_cast<const T&>(from); };
    Attach(std::move(component));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    // The cast also matches classes derived from T, so asking for a base such as Enemy finds a
    // Spiny. With several matches the first in the list wins; with none the result is null.
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    // The search starts at this object itself and does not look at active flags on the way up.
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    // Depth first, this object before its children, and its own active flag is not tested.
    if (T* c = GetComponent<T>()) return c;
    for (Transform* child : transform_.children())
      if (includeInactive || child->gameObject().activeSelf())
        if (T* c = child->gameObject().GetComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the named operation on every component that has it (animation events); true if any did.
  bool SendMessage(std::string_view operation);

  // Lets others notice the object's end without owning it: the weak pointer expires when the
  // object is freed, not when it is merely marked destroyed.
  std::weak_ptr<const char> LifeToken() const { return life_; }

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  void Attach(std::unique_ptr<Component> component);
  void HierarchyActiveChanged(bool wasActive);
  void RefreshActive();
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    for (auto* c : GetComponents<T>()) out.push_back(c);
    for (Transform* child : transform_.children())
      if (includeInactive || child->gameObject().activeSelf())
        child->gameObject().CollectInChildren<T>(out, includeInactive);
  }

  World& world_;
  // Declared before components_, so it is destroyed after them and still exists while their
  // destructors run.
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::shared_ptr<const char> life_ = std::make_shared<const char>(0);
  int layer_ = 0;
  bool activeSelf_ = true;
  // Differs from activeSelf_ when a parent is switched off: the object keeps its own flag but is
  // not active in the scene.
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;  // marked; goes at the end of the frame
  bool persistent_ = false;
  uint64_t serial_ = 0;  // creation order
};
