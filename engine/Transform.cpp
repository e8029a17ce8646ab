/*
 * Keeps a tree of positions, rotations and scales, each stored relative to the parent. World
 * values are worked out on request by walking the parent links, so moving a parent carries its
 * children along with no update step. A link is held twice, in parent_ and in the parent's
 * children_, and SetParent and Detach change both sides together.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/GameObject.h"

namespace {
// Turns counterclockwise with y up: (1, 0) by 90 degrees gives (0, 1). Zero degrees returns the
// input exactly, with no rounding.
Vector2 Rotate(Vector2 v, float degrees) {
  if (degrees == 0) return v;
  float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

// Goes down one level per name, and the first child with that name wins, with no return to try a
// namesake. An empty path gives this transform, and "Arm/" finds the same child as "Arm".
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_)
      if (c->owner_.name == name) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

// Leaves the local values alone, so they count as world values from here on. It does not report a
// change of active state; SetParent does that itself.
void Transform::Detach() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldStays) {
  // Refuses a parent from this transform's own subtree: the loop it would form would make every
  // walk up the parents endless.
  if (newParent == parent_ || newParent == this || (newParent && newParent->IsChildOf(*this))) return;
  // World values depend on the old parent, so they are read before Detach.
  Vector3 pos = position();
  float rot = rotation();
  Vector3 scale = lossyScale();
  bool wasActive = owner_.activeInHierarchy();
  Detach();
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (worldStays) {
    setPosition(pos);
    setRotation(rot);
    // Dividing by the new parent's scale keeps the world scale: 2 under a parent of 4 becomes 0.5
    // locally. An axis where the parent has scale 0 cannot be divided and takes the world scale as
    // it is.
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3{1, 1, 1};
    localScale_ = {ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                   ps.z != 0 ? scale.z / ps.z : scale.z};
  }
  owner_.HierarchyActiveChanged(wasActive);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Vector3 Transform::TransformPoint(Vector3 p) const {
  // Each level scales, then rotates, then offsets. A child at (1, 0) under a parent at (10, 0)
  // with scale 2 and rotation 90: its origin becomes (1, 0), then (2, 0), (0, 2) and finally (10,
  // 2).
  for (const Transform* t = this; t; t = t->parent_) {
    Vector2 xy = Rotate({p.x * t->localScale_.x, p.y * t->localScale_.y}, t->localRotation_);
    p = {xy.x + t->localPosition_.x, xy.y + t->localPosition_.y, p.z * t->localScale_.z + t->localPosition_.z};
  }
  return p;
}

// As TransformPoint but without the offsets, so scale still changes the length; TransformDirection
// only turns.
Vector3 Transform::TransformVector(Vector3 v) const {
  for (const Transform* t = this; t; t = t->parent_) {
    Vector2 xy = Rotate({v.x * t->localScale_.x, v.y * t->localScale_.y}, t->localRotation_);
    v = {xy.x, xy.y, v.z * t->localScale_.z};
  }
  return v;
}

Vector3 Transform::TransformDirection(Vector3 d) const {
  Vector2 xy = Rotate(d.xy(), rotation());
  return {xy.x, xy.y, d.z};
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
  // The recursion undoes the root first and this level last, each in the reverse order: offset,
  // rotation, scale. An axis with scale 0 gives 0 instead of a division by zero.
  if (parent_) p = parent_->InverseTransformPoint(p);
  p = p - localPosition_;
  Vector2 xy = Rotate(p.xy(), -localRotation_);
  auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {div(xy.x, localScale_.x), div(xy.y, localScale_.y), div(p.z, localScale_.z)};
}

Vector3 Transform::InverseTransformDirection(Vector3 d) const {
  Vector2 xy = Rotate(d.xy(), -rotation());
  return {xy.x, xy.y, d.z};
}

Vector3 Transform::position() const { return TransformPoint({0, 0, 0}); }

void Transform::setPosition(Vector3 world) { localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world; }

// The sum is not wrapped: 350 under a parent at 20 reads as 370.
float Transform::rotation() const {
  float r = 0;
  for (const Transform* t = this; t; t = t->parent_) r += t->localRotation_;
  return r;
}

void Transform::setRotation(float worldDegrees) {
  localRotation_ = worldDegrees - (parent_ ? parent_->rotation() : 0.0f);
}

// Multiplies axis by axis and ignores rotation, so it is not exact below a parent that is both
// rotated and unevenly scaled.
Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (const Transform* t = parent_; t; t = t->parent_)
    s = {s.x * t->localScale_.x, s.y * t->localScale_.y, s.z * t->localScale_.z};
  return s;
}

Vector2 Transform::right() const { return Rotate({1, 0}, rotation()); }
Vector2 Transform::up() const { return Rotate({0, 1}, rotation()); }
