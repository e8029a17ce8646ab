/*
 * Carries a change of the active flag through a tree of objects. HierarchyActiveChanged first
 * recomputes the flags of the whole subtree and only then syncs its components, so their callbacks
 * see the finished state. Attach and SendMessage work on this object's own component list.
 */
#include "engine/GameObject.h"

#include "engine/World.h"

GameObject::GameObject(World& world, std::string n) : name(std::move(n)), world_(world), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 15 ? 15 : layer); }

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // Owner and registration come before SyncLive, which reads the owner and may run Awake at once.
  raw->owner_ = this;
  components_.push_back(std::move(component));
  world_.Register(raw);
  raw->SyncLive();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  bool was = activeInHierarchy_;
  activeSelf_ = active;
  HierarchyActiveChanged(was);
}

void GameObject::RefreshActive() {
  Transform* p = transform_.parent();
  activeInHierarchy_ = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
  for (Transform* c : transform_.children()) c->gameObject().RefreshActive();
}

namespace {
void Collect(GameObject& g, std::vector<GameObject*>& out) {
  out.push_back(&g);
  for (Transform* c : g.transform().children()) Collect(c->gameObject(), out);
}
}  // namespace

void GameObject::HierarchyActiveChanged(bool wasActive) {
  RefreshActive();
  // Under a switched-off parent only the object's own flag changes, so there is nothing to sync.
  if (activeInHierarchy_ == wasActive) return;
  std::vector<GameObject*> tree;
  Collect(*this, tree);
  // Callbacks may add or destroy components, so a snapshot of Refs is walked instead of the live
  // lists.
  std::vector<Ref<Component>> comps;
  for (GameObject* g : tree)
    for (auto& c : g->components_) comps.emplace_back(c.get());
  for (auto& ref : comps) {
    Component* c = ref.get();
    if (!c) continue;
    c->SyncLive();
    // Sequences end when their object is switched off; delayed calls go on.
    if (!c->gameObject().activeInHierarchy_) world_.sequences().StopAll(*c);
  }
}

bool GameObject::SendMessage(std::string_view operation) {
  uint64_t op = OpHash(operation);
  bool any = false;
  std::vector<Ref<Component>> comps;
  for (auto& c : components_) comps.emplace_back(c.get());
  // The call stands left of the ||, so an earlier success does not stop the later components from
  // being called.
  for (auto& ref : comps)
    if (Component* c = ref.get()) any = c->CallOperation(op) || any;
  return any;
}
