#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "engine/Component.h"
#include "engine/NotCopied.h"
#include "engine/Ref.h"
#include "engine/Vec.h"

class Body2D;
class Collider2D;
class CollisionKit;

// The sides of a kit collider in its own frame: a negative x scale swaps which way left faces.
enum class KitSide { Left = 0, Right = 1, Top = 2, Bottom = 3 };

// The collision kit's rectangle collider. After each physics step it takes the way its object
// moved (by the body and by code) and sweeps that movement against the solid colliders of its
// LayerCollision mask with skin rays cast from each side, so nothing is passed through at the
// game's speeds. See docs/kit.md for how a step is resolved.
class KitRectCollider : public Component {
 public:
  // A surface whose normal is within 60 degrees of the collider's up is ground; steeper is a wall.
  // One-way floors hold only when met from above at least that squarely.
  static constexpr float SlopeThreshold = 0.49999997f;
  static constexpr int kMaxCheckPoints = 16;
  // A move longer than this in one step (50 units/s) is a placement, not a sweep.
  static constexpr float kTeleportDistance = 1.0f;

  // Box and skins are in local units and follow the world scale, like the engine's colliders.
  Vector2 Size{1, 1};
  Vector2 Offset{0, 0};
  uint32_t LayerCollision = 0xFFFFu;  // solids that block every side; its triggers are reported
  uint32_t OneWayCollisionDown = 0;   // floors that block only the bottom side, from above
  float SkinLeftWidth = 0.1f, SkinRightWidth = 0.1f, SkinTopWidth = 0.1f, SkinBottomWidth = 0.1f;
  // Share (0-1) of a side, from its first corner (bottom for left and right, left for top and
  // bottom), that has no check points: lifts the side rays off the floor edges.
  float SkinLeftOff01 = 0, SkinRightOff01 = 0, SkinTopOff01 = 0, SkinBottomOff01 = 0;
  int LeftCheckPoints = 4, RightCheckPoints = 4, TopCheckPoints = 4, BottomCheckPoints = 4;

  // Contacts of the last step. Rays are numbered from the side's first corner.
  bool SkinTouches(KitSide side) const;
  bool SkinRayTouches(KitSide side, int ray) const;
  int CheckPointCount(KitSide side) const;
  // Where that side's ray starts, in world space: inside the box, one skin width from the side.
  Vector2 CheckPoint(KitSide side, int ray) const;
  Vector2 SideDirection(KitSide side) const;  // world direction out of that side
  float SkinWidth(KitSide side) const;        // as set, local units
  float SkinWidthWorld(KitSide side) const;
  Collider2D* TouchedCollider(KitSide side) const;  // the nearest solid that side touches

  // The last step's movement after the kit, over the step time, less what a platform carried.
  Vector2 RelativeVelocity() const { return relativeVelocity_; }
  Vector2 LastDisplacement() const { return lastDisplacement_; }
  bool horizontallyStuck() const { return stuckH_; }
  bool verticallyStuck() const { return stuckV_; }
  // Puts the object there without sweeping the way (ladders, pipes, checkpoints).
  void Teleport(Vector3 position);

  Body2D* body() const;
  uint64_t serial() const { return serial_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class CollisionKit;
  struct Geometry;
  struct SidePass;
  Geometry MakeGeometry() const;
  void Resolve(float dt, CollisionKit& kit);
  void SolveAxis(bool horizontal, Vector2 center, float wanted, const Geometry& g, CollisionKit& kit, float& solved,
                 bool& stuck);
  void CastSide(KitSide side, Vector2 center, float travel, const Geometry& g, CollisionKit& kit, SidePass& out);
  void Report(const std::weak_ptr<const char>& self, Vector2 impulse, Vector2 wantedVelocity, CollisionKit& kit);
  void ClearContacts();

  NotCopied<uint64_t> serial_ = 0;  // its own number in the kit
  std::array<std::array<uint8_t, kMaxCheckPoints>, 4> touch_{};
  std::array<int, 4> rays_{};
  std::array<bool, 4> sideTouch_{};
  std::array<Ref<Collider2D>, 4> touched_;
  std::array<Vector2, 4> touchPoint_{};
  std::array<Vector2, 4> touchNormal_{};
  Vector2 lastPos_;
  bool hasLast_ = false;
  Ref<Collider2D> ground_;  // what the bottom stood on, to carry it along
  Vector2 groundOrigin_;
  Vector2 relativeVelocity_;
  Vector2 lastDisplacement_;
  bool stuckH_ = false, stuckV_ = false;
};
