#pragma once
#include <cstdint>
#include <vector>

#include "engine/Ref.h"
#include "engine/Vec.h"
#include "engine/WorldSystem.h"
#include "engine/physics/PhysicsStepHook.h"

class Collider2D;
class KitRectCollider;
class Physics2D;

// Runs the kit colliders of a world, in creation order, inside each physics step: after the
// transforms have followed their bodies and before trigger and collision reports go out.
class CollisionKit : public WorldSystem, public PhysicsStepHook {
 public:
  explicit CollisionKit(World& world);
  ~CollisionKit() override;

  void AfterBodiesFollow(float dt) override;
  size_t count() const { return kits_.size(); }

  // Scratch reused by every collider's step, so a step allocates nothing once warm.
  struct Touch {
    Collider2D* collider;
    float gap;  // from the side to the hit, negative when inside the skin
    Vector2 point;
    Vector2 normal;
    int side;
  };
  std::vector<Collider2D*> candidates;
  std::vector<uint8_t> kinds;         // per candidate: trigger, solid, or one-way floor only
  std::vector<Vector2> boxLo, boxHi;  // per candidate: its bounds, to skip rays that cannot meet it
  std::vector<uint32_t> near;         // the candidates one side's rays can reach
  std::vector<Touch> triggers;
  std::vector<Ref<Collider2D>> held;  // what a step will report, safe against removal
  Physics2D& physics() { return physics_; }

 private:
  friend class KitRectCollider;
  void Add(KitRectCollider* k);
  void Remove(KitRectCollider* k);

  Physics2D& physics_;
  std::vector<KitRectCollider*> kits_;  // by serial; null while removed mid-step
  std::vector<KitRectCollider*> added_;
  bool running_ = false;
};
