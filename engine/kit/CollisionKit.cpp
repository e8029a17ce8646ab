/*
 * Keeps a world's kit colliders sorted by serial and resolves the enabled ones in that order in
 * each physics step. While that loop runs, additions wait in a second list and removals leave
 * nulls, so its index stays valid; both are settled when it ends.
 */
#include "engine/kit/CollisionKit.h"

#include <algorithm>

#include "engine/World.h"
#include "engine/kit/KitRectCollider.h"
#include "engine/physics/Physics2D.h"

CollisionKit::CollisionKit(World& world) : WorldSystem(world), physics_(world.Service<Physics2D>()) {
  physics_.AddStepHook(this);
}

CollisionKit::~CollisionKit() {
  // Systems go in reverse order of creation, so the physics made before us is still there.
  if (Physics2D* p = world_.FindService<Physics2D>()) p->RemoveStepHook(this);
}

void CollisionKit::Add(KitRectCollider* k) {
  auto bySerial = [](const KitRectCollider* a, const KitRectCollider* b) { return a->serial() < b->serial(); };
  std::vector<KitRectCollider*>& list = running_ ? added_ : kits_;
  auto it = std::lower_bound(list.begin(), list.end(), k, bySerial);
  // Adding a collider that is already listed changes nothing.
  if (it == list.end() || *it != k) list.insert(it, k);
}

void CollisionKit::Remove(KitRectCollider* k) {
  added_.erase(std::remove(added_.begin(), added_.end(), k), added_.end());
  if (running_) std::replace(kits_.begin(), kits_.end(), k, static_cast<KitRectCollider*>(nullptr));
  else kits_.erase(std::remove(kits_.begin(), kits_.end(), k), kits_.end());
}

void CollisionKit::AfterBodiesFollow(float dt) {
  running_ = true;
  for (size_t i = 0; i < kits_.size(); ++i) {
    KitRectCollider* k = kits_[i];
    if (k && k->isActiveAndEnabled()) k->Resolve(dt, *this);
  }
  running_ = false;
  kits_.erase(std::remove(kits_.begin(), kits_.end(), nullptr), kits_.end());
  // With running_ false again, Add puts these into kits_, not into the list being walked here.
  for (KitRectCollider* k : added_) Add(k);
  added_.clear();
}
