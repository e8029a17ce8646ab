/*
 * Runs the Box2D world for the engine and keeps the lists of bodies and colliders it works on.
 * Each step carries transform changes into Box2D, rebuilds queued colliders, steps the world, lets
 * bodies write back, runs the hooks and then has the tracker compare contacts. Colliders join the
 * dirty list through MarkDirty and are rebuilt together in FlushPending, which Raycast also calls
 * so that it sees new shapes. Bodies, colliders and query results are ordered by serial, not by
 * address, which keeps results repeatable between runs.
 */
#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics/B2Convert.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsStepHook.h"

namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

template <class T>
void InsertBySerial(std::vector<T*>& list, T* item) {
  // Needs the item's serial to be set already and unchanged while listed, as the binary search
  // relies on it. Adding the same item twice finds it in place and inserts nothing.
  auto it = std::lower_bound(list.begin(), list.end(), item,
                             [](const T* a, const T* b) { return a->serial() < b->serial(); });
  if (it == list.end() || *it != item) list.insert(it, item);
}

template <class T>
void EraseItem(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

bool ValidLayer(int l) { return l >= 0 && l < Physics2D::kLayerCount; }

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// The closest fixture on the mask; returning the fraction clips the ray to it.
class ClosestHit : public b2RayCastCallback {
 public:
  explicit ClosestHit(uint32_t mask) : mask_(mask) {}
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    Collider2D* c = ColliderOf(fixture);
    // Returning -1 tells Box2D to ignore this fixture and carry on with the ray unclipped.
    if (!c || !((mask_ >> c->gameObject().layer()) & 1u)) return -1;
    // Equal fractions keep the earlier-made collider, so ties do not follow the tree layout.
    if (hit.collider && fraction == hit.fraction && c->serial() > hit.collider->serial()) return fraction;
    hit.collider = c;
    hit.point = FromB2(point);
    hit.normal = FromB2(normal);
    hit.fraction = fraction;
    return fraction;
  }
  RaycastHit2D hit;

 private:
  uint32_t mask_;
};

class Collect : public b2QueryCallback {
 public:
  explicit Collect(std::vector<Collider2D*>& out) : out_(out) {}
  bool ReportFixture(b2Fixture* fixture) override {
    if (Collider2D* c = ColliderOf(fixture)) out_.push_back(c);
    // True keeps the query going; false would stop it at the first fixture.
    return true;
  }

 private:
  std::vector<Collider2D*>& out_;
};
}  // namespace

Physics2D::Physics2D(World& world)
    : WorldSystem(world),
      world2d_(std::make_unique<b2World>(b2Vec2(0.0f, -9.8f))),
      tracker_(std::make_unique<ContactTracker>(*this)) {
  // Each row is a 16-bit mask, one bit per layer, so at first every layer meets every other.
  matrix_.fill(0xFFFFu);
  world2d_->SetContactFilter(tracker_.get());
  world2d_->SetContactListener(tracker_.get());
}

Physics2D::~Physics2D() {
  // Objects are gone before systems; whatever Box2D still holds goes with its world.
  world2d_->SetContactFilter(nullptr);
  world2d_->SetContactListener(nullptr);
}

Vector2 Physics2D::gravity() const { return FromB2(world2d_->GetGravity()); }
void Physics2D::setGravity(Vector2 g) { world2d_->SetGravity(ToB2(g)); }

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!ValidLayer(a) || !ValidLayer(b)) {
    Log::Error("physics: layer out of range 0-15 in IgnoreLayerCollision");
    return;
  }
  auto set = [&](int x, int y) {
    // The matrix is kept symmetric: ignoring layers 2 and 5 clears bit 5 of row 2 and bit 2 of row
    // 5, so LayersCollide need read only one row.
    if (ignore) matrix_[x] = static_cast<uint16_t>(matrix_[x] & ~(1u << y));
    else matrix_[x] = static_cast<uint16_t>(matrix_[x] | (1u << y));
  };
  set(a, b);
  set(b, a);
  // Contacts already made between those layers are checked again at the next step.
  for (b2Body* b = world2d_->GetBodyList(); b; b = b->GetNext())
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

bool Physics2D::LayersCollide(int a, int b) const {
  if (!ValidLayer(a) || !ValidLayer(b)) return false;
  return (matrix_[a] >> b) & 1u;
}

bool Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, RaycastHit2D& hit, uint32_t layerMask) {
  hit = RaycastHit2D{};
  Vector2 dir = direction.Normalized();
  // A zero direction has no ray to cast, and the negated test also turns away a NaN distance. The
  // hit has been reset by then, so a miss never leaves old data in it.
  if (!(distance > 0) || dir.Length() == 0) return false;
  // "As far as it goes" arrives as infinity or the largest float; a level is far smaller.
  distance = std::min(distance, kLongestRay);
  // Brings in colliders made or changed since the last step. Transforms that merely moved are not
  // synced here; the step does that.
  FlushPending();
  ClosestHit cb(layerMask);
  Vector2 end = origin + dir * distance;
  world2d_->RayCast(&cb, ToB2(origin), ToB2(end));
  if (!cb.hit.collider) return false;
  hit = cb.hit;
  // Uses the clipped distance, the length of the ray really cast: fraction 0.5 of 10 gives 5.
  hit.distance = hit.fraction * distance;
  return true;
}

// Appends to out and sorts only what it added, so earlier entries keep their place. The corners
// may come in either order. Box2D tests padded bounds, so colliders slightly outside the box can
// be reported as well.
void Physics2D::QueryAABB(Vector2 lo, Vector2 hi, std::vector<Collider2D*>& out) {
  size_t first = out.size();
  b2AABB box;
  box.lowerBound = ToB2({std::min(lo.x, hi.x), std::min(lo.y, hi.y)});
  box.upperBound = ToB2({std::max(lo.x, hi.x), std::max(lo.y, hi.y)});
  Collect cb(out);
  world2d_->QueryAABB(&cb, box);
  if (out.size() - first > 1)
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->serial() < b->serial(); });
}

// Answers from the body's contact list instead of a tree query. False means the list cannot vouch
// for the whole area and out is untouched, so the caller has to search another way.
bool Physics2D::NeighboursOf(const Body2D& body, Vector2 lo, Vector2 hi, uint32_t layers,
                             std::vector<Collider2D*>& out) {
  const b2Body* b = body.b2body();
  if (!b || !b->IsEnabled() || b->GetType() != b2_dynamicBody) return false;
  bool covered = false;
  for (const b2Fixture* f = b->GetFixtureList(); f && !covered; f = f->GetNext()) {
    const b2AABB& fat = f->GetAABB(0);
    if (fat.lowerBound.x > lo.x || fat.lowerBound.y > lo.y || fat.upperBound.x < hi.x || fat.upperBound.y < hi.y)
      continue;
    const Collider2D* c = ColliderOf(const_cast<b2Fixture*>(f));
    if (!c) continue;
    const uint16_t meets = matrix_[static_cast<size_t>(c->gameObject().layer())];
    // A fixture serves only if its layer meets every layer asked for, as filtered pairs have no
    // contact. Asking for bits 0110 when it meets 0010 leaves 0100, and the search goes on.
    covered = (layers & ~static_cast<uint32_t>(meets) & kAllLayers) == 0;
  }
  if (!covered) return false;
  // Box2D keeps a contact for every fixture whose padded bounds overlap one of the body's.
  size_t first = out.size();
  for (const b2ContactEdge* e = b->GetContactList(); e; e = e->next) {
    const b2Contact* k = e->contact;
    const b2Fixture* other = k->GetFixtureA()->GetBody() == b ? k->GetFixtureB() : k->GetFixtureA();
    if (Collider2D* c = ColliderOf(const_cast<b2Fixture*>(other))) out.push_back(c);
  }
  auto begin = out.begin() + static_cast<std::ptrdiff_t>(first);
  std::sort(begin, out.end(), [](const Collider2D* x, const Collider2D* y) { return x->serial() < y->serial(); });
  // A collider can touch several fixtures of the same body and then appears once for each; the
  // sort has put those copies side by side for unique.
  out.erase(std::unique(begin, out.end()), out.end());
  return true;
}

void Physics2D::AddStepHook(PhysicsStepHook* hook) {
  // Hooks run in the order they were added, and adding one again changes nothing.
  if (std::find(hooks_.begin(), hooks_.end(), hook) == hooks_.end()) hooks_.push_back(hook);
}
void Physics2D::RemoveStepHook(PhysicsStepHook* hook) { EraseItem(hooks_, hook); }

void Physics2D::AddBody(Body2D* b) { InsertBySerial(bodies_, b); }
void Physics2D::RemoveBody(Body2D* b) { EraseItem(bodies_, b); }
void Physics2D::AddCollider(Collider2D* c) { InsertBySerial(colliders_, c); }
void Physics2D::RemoveCollider(Collider2D* c) {
  EraseItem(colliders_, c);
  // Taken off the dirty list as well, or the next flush would use a pointer to a collider that may
  // be gone.
  if (c->dirty_) {
    EraseItem(dirty_, c);
    c->dirty_ = false;
  }
}

void Physics2D::MarkDirty(Collider2D* c) {
  // The flag mirrors membership of the dirty list, so a collider is queued at most once however
  // many settings change.
  if (c->dirty_) return;
  c->dirty_ = true;
  dirty_.push_back(c);
}

void Physics2D::FlushPending() {
  if (dirty_.empty()) return;
  // Build in creation order so fixtures, and so contacts, come out the same every run.
  std::sort(dirty_.begin(), dirty_.end(),
            [](const Collider2D* a, const Collider2D* b) { return a->serial() < b->serial(); });
  // Goes by index and reads the size anew each time, so an entry appended during a build is still
  // reached.
  for (size_t i = 0; i < dirty_.size(); ++i) {
    Collider2D* c = dirty_[i];
    c->dirty_ = false;
    c->Unbuild();
    if (c->isActiveAndEnabled()) c->Build();
  }
  dirty_.clear();
}

// Has to run before FlushPending in the step, because SyncPose may queue colliders whose scale or
// relative pose changed.
void Physics2D::SyncFromTransforms() {
  for (Body2D* b : bodies_) b->SyncFromTransform();
  for (Collider2D* c : colliders_) c->SyncPose();
}

void Physics2D::FollowBodies() {
  for (Body2D* b : bodies_) b->Follow();
}

void Physics2D::AfterComponentSteps(float dt) {
  holdReports_ = false;
  SyncFromTransforms();
  FlushPending();
  for (Body2D* b : bodies_) {
    b2Body* body = b->body_;
    if (!body || !body->IsEnabled() || body->GetType() == b2_staticBody) continue;
    b->frozenPos_ = FromB2(body->GetPosition());
    if (b->freezeX_ || b->freezeY_) {
      // Only the frozen axis loses its speed: with freezeX_ set, (3, -2) becomes (0, -2).
      b2Vec2 v = body->GetLinearVelocity();
      if (b->freezeX_) v.x = 0;
      if (b->freezeY_) v.y = 0;
      body->SetLinearVelocity(v);
    }
  }
  world2d_->Step(dt, kVelocityIterations, kPositionIterations);
  FollowBodies();
  // The index keeps the loop valid if a hook adds another one, which may move the vector's
  // storage.
  for (size_t i = 0; i < hooks_.size(); ++i) hooks_[i]->AfterBodiesFollow(dt);
  // Hooks may have changed colliders; building those now gives the tracker current fixtures to
  // compare.
  FlushPending();
  tracker_->Update(colliders_);
}

// While reports are held, colliders switched off by the unload end their contacts without exit
// reports. The next step lifts the hold too.
void Physics2D::BeforeSceneUnload() { holdReports_ = true; }
void Physics2D::AfterSceneLoad() { holdReports_ = false; }
