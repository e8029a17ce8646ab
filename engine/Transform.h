#pragma once
#include <string_view>
#include <vector>

#include "engine/Vec.h"

class GameObject;

// Position, rotation about z (degrees) and scale relative to a parent. Facing is the sign of the x scale.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
  // Direct child by name, or a path "a/b/c" of names.
  Transform* Find(std::string_view path) const;
  // Keeps the world position, rotation and scale when worldStays is true.
  void SetParent(Transform* newParent, bool worldStays = true);
  bool IsChildOf(const Transform& other) const;
  Transform& root();

  Vector3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vector3 p) { localPosition_ = p; }
  float localRotation() const { return localRotation_; }
  void setLocalRotation(float degrees) { localRotation_ = degrees; }
  Vector3 localScale() const { return localScale_; }
  void setLocalScale(Vector3 s) { localScale_ = s; }

  Vector3 position() const;
  void setPosition(Vector3 world);
  float rotation() const;
  void setRotation(float worldDegrees);
  Vector3 lossyScale() const;

  Vector2 right() const;
  Vector2 up() const;
  void Translate(Vector3 delta) { setPosition(position() + delta); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 TransformDirection(Vector3 local) const;  // rotation only
  Vector3 TransformVector(Vector3 local) const;     // rotation and scale
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 InverseTransformDirection(Vector3 world) const;

 private:
  friend class GameObject;
  friend class World;
  void Detach();

  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{0, 0, 0};
  float localRotation_ = 0;
  Vector3 localScale_{1, 1, 1};
};
