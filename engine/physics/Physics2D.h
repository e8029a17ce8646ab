#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Vec.h"
#include "engine/WorldSystem.h"
#include "engine/physics/RaycastHit2D.h"

class b2World;
class Body2D;
class Collider2D;
class ContactTracker;
class PhysicsStepHook;

// The world's 2D physics on Box2D. Each step: transforms moved by code push their bodies, Box2D
// steps, transforms follow the bodies, the step hooks run (the collision kit), then trigger and
// collision enter/stay/exit go out to the components of both objects.
class Physics2D : public WorldSystem {
 public:
  static constexpr uint32_t kAllLayers = 0xFFFFu;
  static constexpr int kLayerCount = 16;
  static constexpr float kLongestRay = 1.0e4f;

  explicit Physics2D(World& world);
  ~Physics2D() override;

  Vector2 gravity() const;
  void setGravity(Vector2 g);

  // Collision matrix between layers 0-15; it governs solid contacts and triggers alike.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const { return !LayersCollide(a, b); }
  bool LayersCollide(int a, int b) const;

  // The closest collider along the ray on the layers of the mask, triggers included. The mask
  // alone decides; the collision matrix is for contacts.
  bool Raycast(Vector2 origin, Vector2 direction, float distance, RaycastHit2D& hit, uint32_t layerMask = kAllLayers);
  // Appends the colliders whose broadphase bounds overlap the box, ordered by creation.
  void QueryAABB(Vector2 lo, Vector2 hi, std::vector<Collider2D*>& out);
  // The same answer taken from Box2D's contacts of a dynamic body, when one of its fixtures'
  // padded bounds covers the box and its layer meets all of `layers`; false when it cannot tell.
  bool NeighboursOf(const Body2D& body, Vector2 lo, Vector2 hi, uint32_t layers, std::vector<Collider2D*>& out);

  void AddStepHook(PhysicsStepHook* hook);
  void RemoveStepHook(PhysicsStepHook* hook);

  // Builds the fixtures of colliders switched on or changed since the last step.
  void FlushPending();

  void AfterComponentSteps(float dt) override;
  void BeforeSceneUnload() override;
  void AfterSceneLoad() override;

  // While a scene unloads, contacts end without exit reports.
  bool reportsHeld() const { return holdReports_; }
  b2World& b2world() { return *world2d_; }
  ContactTracker& tracker() { return *tracker_; }
  // Creation order for bodies, colliders and kit colliders (never pointer order).
  uint64_t NextSerial() { return ++serial_; }

 private:
  friend class Body2D;
  friend class Collider2D;
  void AddBody(Body2D* b);
  void RemoveBody(Body2D* b);
  void AddCollider(Collider2D* c);
  void RemoveCollider(Collider2D* c);
  void MarkDirty(Collider2D* c);
  void SyncFromTransforms();
  void FollowBodies();

  std::unique_ptr<b2World> world2d_;
  std::unique_ptr<ContactTracker> tracker_;
  std::vector<Body2D*> bodies_;         // by serial
  std::vector<Collider2D*> colliders_;  // live ones, by serial
  std::vector<Collider2D*> dirty_;
  std::vector<PhysicsStepHook*> hooks_;
  std::array<uint16_t, kLayerCount> matrix_{};
  uint64_t serial_ = 0;
  bool holdReports_ = false;
};
