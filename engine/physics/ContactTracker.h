#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include <box2d/b2_world_callbacks.h>

#include "engine/Ref.h"
#include "engine/Vec.h"
#include "engine/physics/Collider2D.h"

class b2World;
class Physics2D;
struct Collision2D;

// Which colliders touch, step by step, and the enter/stay/exit reports that follow.
// Triggers are the engine's own: every pair with a trigger and a non-static body counts. Box2D's
// broadphase offers the pairs that have a dynamic body, the engine queries for those of
// kinematic bodies (Box2D makes no contacts between kinematic and static bodies), and in both
// cases tests the shapes where they stand after the step. Solid contacts come from Box2D. Pairs are kept sorted by the colliders' creation serials, so the order of
// reports never depends on pointers.
class ContactTracker : public b2ContactFilter, public b2ContactListener {
 public:
  explicit ContactTracker(Physics2D& physics);

  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

  // After the step and the kit: this step's touching pairs against the last step's.
  void Update(const std::vector<Collider2D*>& colliders);
  // The collider is going away: its contacts end now, with exit reports when report is set.
  void EndContactsOf(Collider2D& c, bool report);
  size_t pairCount() const { return active_.size(); }

 private:
  struct Pair {
    uint64_t sa = 0, sb = 0;  // serials, sa < sb
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    bool trigger = false;
    // Solid contacts as a sees them: b's velocity minus a's, Box2D's normal from a to b.
    Vector2 relativeVelocity;
    Vector2 normal;
    std::array<Vector2, 2> points{};
    int pointCount = 0;
    bool operator<(const Pair& o) const { return sa != o.sa ? sa < o.sa : sb < o.sb; }
    bool SameAs(const Pair& o) const { return sa == o.sa && sb == o.sb && trigger == o.trigger; }
  };
  enum class Kind { Enter, Stay, Exit };
  struct Event {
    Kind kind;
    Ref<Collider2D> a, b;
    Pair pair;
  };
  struct Fresh {
    const b2Contact* contact;
    Vector2 relativeVelocity;
  };

  void AddPair(Collider2D* x, Collider2D* y, bool trigger);
  void FindKinematicTriggers(const std::vector<Collider2D*>& colliders);
  void FindContacts();
  void Dispatch(std::vector<Event>& events);
  static void Send(const Event& e);
  static void FillCollision(Collision2D& out, const Pair& p, bool forA);

  Physics2D& physics_;
  std::vector<Pair> active_;   // touching after the last update, sorted
  std::vector<Pair> current_;  // being gathered
  std::vector<Event> events_;
  std::vector<Fresh> fresh_;  // contacts that began touching in this step, with the velocity before solving
  std::vector<b2Fixture*> found_;
};
