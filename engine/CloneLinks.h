#pragma once
#include <memory>
#include <vector>

class GameObject;

// Open while World::Clone copies a template's fields onto a fresh clone. A link (Ref) that leads into
// the template's own tree is not copied: the clone's prefab made the clone its own partners, and the
// template's would outlive neither. One scope per clone, on the thread that clones.
class CloneLinks {
 public:
  explicit CloneLinks(const GameObject& original);
  ~CloneLinks();
  CloneLinks(const CloneLinks&) = delete;
  CloneLinks& operator=(const CloneLinks&) = delete;

  // True while a scope is open and the link with this life token leads into its template's tree.
  static bool IntoTemplate(const std::weak_ptr<const char>& life) { return open_ && open_->Holds(life); }

 private:
  void Collect(const GameObject& g);
  bool Holds(const std::weak_ptr<const char>& life) const;

  static thread_local const CloneLinks* open_;
  const CloneLinks* outer_;
  std::vector<const char*> lives_;  // sorted
};
