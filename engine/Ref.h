#pragma once
#include <memory>

#include "engine/CloneLinks.h"

// A weak reference to a scene object or component: it reads as null once its target is destroyed,
// so a component may keep partners that end before it does.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  // While a clone copies its template, links into the template's own tree are left out (see CloneLinks).
  Ref(const Ref& other) {
    if (!CloneLinks::IntoTemplate(other.life_)) ptr_ = other.ptr_, life_ = other.life_;
  }
  Ref& operator=(const Ref& other) {
    if (!CloneLinks::IntoTemplate(other.life_)) ptr_ = other.ptr_, life_ = other.life_;
    return *this;
  }
  Ref(Ref&&) = default;
  Ref& operator=(Ref&&) = default;
  template <class U>
  Ref(const Ref<U>& other) : ptr_(other.ptr_), life_(other.life_) {}

  void Reset(T* target) {
    ptr_ = target;
    life_ = target ? target->LifeToken() : std::weak_ptr<const char>();
  }
  T* get() const { return life_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const T* other) const { return get() == other; }

 private:
  template <class U>
  friend class Ref;
  T* ptr_ = nullptr;
  std::weak_ptr<const char> life_;
};
