#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Vec.h"

class b2Body;
class b2Fixture;
class b2Shape;
struct b2Transform;
class Body2D;
class Physics2D;

// The common part of box and circle colliders: a Box2D fixture of the nearest live body up the
// hierarchy, or of a static body of its own. The shape follows the transform's world scale and
// is rebuilt when offset, size, trigger flag or scale change.
class Collider2D : public Component {
 public:
  ~Collider2D() override;

  Vector2 offset() const { return offset_; }
  void setOffset(Vector2 o);
  bool isTrigger() const { return trigger_; }
  void setTrigger(bool on);
  float friction() const { return friction_; }
  void setFriction(float f);
  float bounciness() const { return bounciness_; }
  void setBounciness(float b);
  // Written out: the settings reach the Box2D fixture through their setters (a whole copy would share it).
  void CopyFrom(const Component& other) override;

  // The body it is a fixture of; none when it sits on a static body of its own.
  Body2D* attachedBody() const { return attached_; }
  bool hasFixture() const { return fixture_ != nullptr; }
  // World bounds of the shape as it stands in the physics world; false when not built.
  bool bounds(Vector2& lo, Vector2& hi) const;
  bool OverlapPoint(Vector2 p) const;
  // This collider alone against a ray of the given length.
  bool RayCast(Vector2 origin, Vector2 unitDirection, float length, float& distance, Vector2& normal) const;
  Vector2 VelocityAt(Vector2 worldPoint) const;  // zero for static ones
  Vector2 BodyOrigin() const;                    // where its body is (platform carrying)
  bool onStaticBody() const;

  uint64_t serial() const { return serial_; }
  b2Fixture* fixture() const { return fixture_; }

 protected:
  Collider2D() = default;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void MarkDirty();
  // The shape in the frame of the body it goes on.
  virtual const b2Shape& MakeShape(const b2Transform& bodyFrame) = 0;

 private:
  friend class Physics2D;
  friend class Body2D;
  Physics2D& physics() const;
  Body2D* FindBody() const;
  void Build();
  void Unbuild();
  void SyncPose();  // before each step

  b2Fixture* fixture_ = nullptr;
  b2Body* own_ = nullptr;  // the static body of its own, when it has no body
  Body2D* attached_ = nullptr;
  uint64_t serial_ = 0;
  Vector2 offset_;
  float friction_ = 0.4f;
  float bounciness_ = 0;
  bool trigger_ = false;
  bool dirty_ = false;
  // What the fixture was built from, to notice moves and scale changes.
  Vector2 builtScale_;
  Vector2 builtPos_;  // own static: world position; on another object's body: position in its frame
  float builtRot_ = 0;
};
