#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Vec.h"

class b2Body;
class Physics2D;

enum class BodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

// A Box2D body that carries the colliders of its object and of its children. Its transform
// follows it after each step; moving the transform from code moves the body before the next one.
class Body2D : public Component {
 public:
  ~Body2D() override;

  BodyType2D bodyType() const { return type_; }
  void setBodyType(BodyType2D type);
  bool isKinematic() const { return type_ == BodyType2D::Kinematic; }
  void setKinematic(bool on) { setBodyType(on ? BodyType2D::Kinematic : BodyType2D::Dynamic); }

  Vector2 velocity() const;
  void setVelocity(Vector2 v);
  float angularVelocity() const;  // degrees per second
  void setAngularVelocity(float degreesPerSecond);
  // Force: over the next step. Impulse: a change of momentum now.
  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);

  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float s);
  float drag() const { return drag_; }  // linear drag per second
  void setDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float d);
  float mass() const { return mass_; }  // whatever the colliders' sizes
  void setMass(float m);

  bool freezePositionX() const { return freezeX_; }
  bool freezePositionY() const { return freezeY_; }
  bool freezeRotation() const { return freezeRotation_; }
  void setFreezePositionX(bool on) { freezeX_ = on; }
  void setFreezePositionY(bool on) { freezeY_ = on; }
  void setFreezeRotation(bool on);
  bool sleepingAllowed() const { return sleepingAllowed_; }
  void setSleepingAllowed(bool on);

  Vector2 position() const;
  // Moves body and transform at once (no sweep).
  void setPosition(Vector2 p);
  // Puts the body where its transform is now.
  void SnapToTransform();

  // Written out: the settings reach the Box2D body through their setters (a whole copy would share it).
  void CopyFrom(const Component& other) override;

  b2Body* b2body() const { return body_; }
  b2Body* EnsureBody();
  uint64_t serial() const { return serial_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Physics2D;
  Physics2D& physics() const;
  void RefreshMass();
  void MarkCollidersDirty();
  void SyncFromTransform();  // before the step, when code moved the transform
  void Follow();             // after the step
  void StoreSynced();

  b2Body* body_ = nullptr;
  uint64_t serial_ = 0;
  BodyType2D type_ = BodyType2D::Dynamic;
  Vector2 pendingVelocity_;
  float pendingAngular_ = 0;
  float gravityScale_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  float mass_ = 1;
  bool freezeX_ = false, freezeY_ = false, freezeRotation_ = false;
  bool sleepingAllowed_ = true;
  Vector2 syncedPos_;
  float syncedRot_ = 0;
  Vector2 frozenPos_;

  friend class Collider2D;
};
