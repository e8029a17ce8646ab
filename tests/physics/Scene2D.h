#pragma once
// Small real worlds for the physics and kit tests: tiles, bodies, kit boxes and a probe that
// records every report it gets.
#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/kit/KitRectCollider.h"
#include "engine/kit/KitReports.h"
#include "engine/kit/LevelGeometry.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Physics2D.h"

inline constexpr float kStep = 0.02f;
inline constexpr float kTile = LevelGeometry::kTile;

// Records reports by kind and the other object's name.
class Probe : public Component {
 public:
  std::vector<std::string> events;
  std::vector<KitTriggerHit> triggerHits;
  std::vector<KitSideCollision> sides;
  std::vector<KitSmartCollision> smarts;
  std::vector<KitCollision> kitCollisions;
  std::vector<Collision2D> collisions;

  int Count(const std::string& e) const {
    int n = 0;
    for (const auto& s : events) n += s == e;
    return n;
  }
  void Clear() {
    events.clear();
    triggerHits.clear();
    sides.clear();
    smarts.clear();
    kitCollisions.clear();
    collisions.clear();
  }

  void OnTriggerEnter(Collider2D& o) override { events.push_back("trigger enter " + o.gameObject().name); }
  void OnTriggerStay(Collider2D& o) override { events.push_back("trigger stay " + o.gameObject().name); }
  void OnTriggerExit(Collider2D& o) override { events.push_back("trigger exit " + o.gameObject().name); }
  void OnCollisionEnter(const Collision2D& c) override { Solid("enter", c); }
  void OnCollisionStay(const Collision2D& c) override { Solid("stay", c); }
  void OnCollisionExit(const Collision2D& c) override { Solid("exit", c); }
  void OnKitSideCollision(const KitSideCollision& s) override { sides.push_back(s); }
  void OnKitSmartCollision(const KitSmartCollision& s) override { smarts.push_back(s); }
  void OnKitTriggerStay(const KitTriggerHit& h) override {
    triggerHits.push_back(h);
    events.push_back("kit trigger " + h.collider->gameObject().name);
  }
  void OnKitCollisionStay(const KitCollision& c) override { kitCollisions.push_back(c); }

 private:
  void Solid(const char* kind, const Collision2D& c) {
    events.push_back(std::string("collision ") + kind + " " + c.gameObject->name);
    collisions.push_back(c);
  }
};

// Rows of text, top row first: '#' ground, 'B' box, anything else empty. Cell (0, 0)'s top-left
// corner sits at origin.
inline LevelGeometry::Grid GridFrom(const std::vector<std::string>& rows, Vector2 origin = {0, 0}) {
  LevelGeometry::Grid g;
  g.height = static_cast<int>(rows.size());
  g.width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
  g.origin = origin;
  for (const auto& r : rows)
    for (char ch : r) g.cells.push_back(ch == '#' ? LevelGeometry::kGround : ch == 'B' ? LevelGeometry::kBox : 0);
  return g;
}

// A static solid box (its own static body), optionally a trigger, on a layer.
inline GameObject* MakeBox(World& w, const std::string& name, Vector2 center, Vector2 size, bool trigger = false,
                           int layer = 0) {
  GameObject* g = w.CreateObject(name);
  g->setLayer(layer);
  g->transform().setPosition({center.x, center.y, 0});
  auto* c = g->AddComponent<BoxCollider2D>();
  c->setSize(size);
  c->setTrigger(trigger);
  return g;
}

// A hero-sized kit box on a dynamic body: 0.16 wide, 0.24 tall, skins of 0.02. With a contact
// area (a trigger box of its size on the body, as the game's hero and enemies have), the kit
// finds its neighbours through Box2D's contacts; without, through a broadphase query.
inline KitRectCollider* MakeKitBox(World& w, const std::string& name, Vector2 center, Vector2 size = {0.16f, 0.24f},
                                   bool contactArea = false) {
  GameObject* g = w.CreateObject(name);
  g->transform().setPosition({center.x, center.y, 0});
  g->AddComponent<Body2D>();
  auto* kit = g->AddComponent<KitRectCollider>();
  kit->Size = size;
  kit->SkinLeftWidth = kit->SkinRightWidth = kit->SkinTopWidth = kit->SkinBottomWidth = 0.02f;
  if (contactArea) {
    auto* area = g->AddComponent<BoxCollider2D>();
    area->setSize(size);
    area->setTrigger(true);
  }
  return kit;
}

inline void Steps(World& w, int n) {
  for (int i = 0; i < n; ++i) w.Tick(kStep);
}

inline Vector2 Pos(const GameObject* g) { return g->transform().position().xy(); }
inline Vector2 Pos(const Component* c) { return c->transform().position().xy(); }
