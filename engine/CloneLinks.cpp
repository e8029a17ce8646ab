/*
 * Gathers the life tokens of a template's whole tree, so that a link can be tested for leading
 * into it. Scopes nest: each puts back the one before it when it ends.
 */
#include "engine/CloneLinks.h"

#include <algorithm>

#include "engine/GameObject.h"

thread_local const CloneLinks* CloneLinks::open_ = nullptr;

CloneLinks::CloneLinks(const GameObject& original) : outer_(open_) {
  Collect(original);
  // Holds uses a binary search, which needs the addresses in order.
  std::sort(lives_.begin(), lives_.end());
  open_ = this;
}

CloneLinks::~CloneLinks() { open_ = outer_; }

void CloneLinks::Collect(const GameObject& g) {
  if (auto life = g.LifeToken().lock()) lives_.push_back(life.get());
  for (const auto& c : g.components())
    if (auto life = c->LifeToken().lock()) lives_.push_back(life.get());
  for (const Transform* child : g.transform().children()) Collect(child->gameObject());
}

bool CloneLinks::Holds(const std::weak_ptr<const char>& life) const {
  const auto target = life.lock();
  // An expired token locks to null and counts as outside the template.
  return target && std::binary_search(lives_.begin(), lives_.end(), target.get());
}
