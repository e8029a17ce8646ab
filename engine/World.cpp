/*
 * Owns the game objects of a running world and drives their lives frame by frame. Tick runs the
 * fixed steps, then the per-frame updates, delayed calls, sequences and tweens, and at the end
 * carries out queued destruction and a pending scene load. New objects and components are
 * appended, while destruction leaves null slots for Compact to remove, so index loops survive
 * callbacks that create objects. Lifecycle calls queued during a build are released when the
 * outermost BuildScope closes.
 */
#include "engine/World.h"

#include <algorithm>
#include <typeinfo>

#include "engine/CloneLinks.h"
#include "engine/Log.h"
#include "engine/SceneRegistry.h"

namespace {
World* g_current = nullptr;
}

World::World(uint64_t seed) : random_(seed) { g_current = this; }

World::~World() {
  // The roots are listed first because DestroyNow empties slots in objects_ and its callbacks may
  // add new ones.
  std::vector<Ref<GameObject>> roots;
  for (auto& o : objects_)
    if (o && !o->transform().parent()) roots.emplace_back(o.get());
  for (auto& r : roots)
    if (GameObject* g = r.get()) DestroyNow(g);
  objects_.clear();
  // Sequences are cleared while the systems still exist; the systems then go newest first, the
  // reverse of the order they were made in.
  sequences_.Clear();
  while (!systems_.empty()) systems_.pop_back();
  if (g_current == this) g_current = nullptr;
}

World* World::Current() { return g_current; }
void World::MakeCurrent() { g_current = this; }

GameObject* World::CreateObject(std::string name, Transform* parent) {
  auto obj = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* raw = obj.get();
  raw->serial_ = serial_++;
  objects_.push_back(std::move(obj));
  // Linked directly rather than through SetParent, so the local position, rotation and scale keep
  // their defaults relative to the parent.
  if (parent) {
    raw->transform_.parent_ = parent;
    parent->children_.push_back(&raw->transform_);
    raw->RefreshActive();
  }
  return raw;
}

GameObject* World::Instantiate(const std::string& prefab, Transform* parent, std::optional<Vector3> position) {
  const auto* builder = SceneRegistry::FindPrefab(prefab);
  if (!builder) {
    Log::Error("no prefab named " + prefab);
    return nullptr;
  }
  // Closes on return, after the prefab name and position below are set, so Awake already sees
  // them.
  BuildScope scope(*this);
  GameObject* g = (*builder)(*this, parent);
  if (!g) return nullptr;
  g->prefab = prefab;
  if (position) g->transform().setPosition(*position);
  return g;
}

GameObject* World::Clone(const GameObject& original, Transform* parent, std::optional<Vector3> position) {
  if (original.prefab.empty()) {
    Log::Error("cannot clone " + original.name + ": it was not built from a prefab");
    return nullptr;
  }
  // Keeps the scope inside Instantiate from releasing the queue: the depth goes 1, 2 and back to
  // 1, so Awake waits until the fields are copied too.
  BuildScope scope(*this);
  GameObject* g = Instantiate(original.prefab, parent);
  if (!g) return nullptr;
  g->name = original.name + "(Clone)";
  g->tag = original.tag;
  g->setLayer(original.layer());
  // Scale and rotation are copied as local values but the position as a world one, so under a
  // different parent the clone stands where the original does, with its size and turn relative to
  // the new parent.
  g->transform().setLocalScale(original.transform().localScale());
  g->transform().setLocalRotation(original.transform().localRotation());
  if (position) g->transform().setPosition(*position);
  else g->transform().setPosition(original.transform().position());
  // Components pair up by position and type; the prefab builds them in the same order. The template is
  // meant to be a switched-off object that has not run, so what it holds beyond its settings is what a
  // fresh one holds.
  const auto& src = original.components();
  const auto& dst = g->components();
  CloneLinks links(original);
  for (size_t i = 0; i < src.size() && i < dst.size(); ++i) {
    const Component &from = *src[i], &to = *dst[i];
    if (typeid(from) == typeid(to)) dst[i]->CloneFrom(from);
  }
  if (!original.activeSelf()) g->SetActive(false);
  return g;
}

void World::Destroy(GameObject* object, float delay) {
  if (!object) return;
  if (delay > 0) {
    // The delayed call holds a Ref instead of a bare pointer, so an object that is gone by then is
    // simply passed over.
    Ref<GameObject> ref(object);
    scheduler_.After(time_.time + delay, Clock::Game, [this, ref] {
      if (GameObject* g = ref.get()) Destroy(g);
    });
    return;
  }
  if (object->destroyed_) return;
  // Hides the object from the Find methods and ObjectCount at once and stops a second call from
  // queueing it again; the memory stays until ProcessDestroys.
  object->destroyed_ = true;
  pendingDestroy_.emplace_back(object);
}

void World::Destroy(Component* component) {
  // Unlike an object, a component is not flagged here, so it carries on until ProcessDestroys
  // reaches it.
  if (component && !component->destroyed_) pendingComponentDestroy_.emplace_back(component);
}

void World::DontDestroyOnLoad(GameObject* object) {
  // The root is marked because UnloadScene looks only at roots; the whole tree then stays with it.
  if (object) object->transform().root().gameObject().persistent_ = true;
}

GameObject* World::Find(std::string_view name, bool includeInactive) const {
  for (const auto& o : objects_)
    if (o && !o->destroyed_ && o->name == name && (includeInactive || o->activeInHierarchy())) return o.get();
  return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag, bool includeInactive) const {
  for (const auto& o : objects_)
    if (o && !o->destroyed_ && o->tag == tag && (includeInactive || o->activeInHierarchy())) return o.get();
  return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag, bool includeInactive) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (o && !o->destroyed_ && o->tag == tag && (includeInactive || o->activeInHierarchy())) out.push_back(o.get());
  return out;
}

size_t World::ObjectCount() const {
  size_t n = 0;
  for (const auto& o : objects_) n += o && !o->destroyed_;
  return n;
}

void World::Register(Component* c) { components_.push_back(c); }

void World::QueueSync(Component* c) { pendingSync_.emplace_back(c); }

void World::QueueStart(Component* c) { pendingStart_.emplace_back(c); }

void World::EndBuild() {
  if (--buildDepth_ > 0) return;
  // Awake and OnEnable in creation order, now that every tree is whole.
  while (!pendingSync_.empty()) {
    // SyncLive can queue more components, so the batch is moved out first and the outer loop
    // repeats until nothing new arrives.
    auto batch = std::move(pendingSync_);
    pendingSync_.clear();
    for (auto& ref : batch)
      if (Component* c = ref.get()) c->SyncLive();
  }
}

void World::RunStarts() {
  while (!pendingStart_.empty()) {
    auto batch = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& ref : batch) {
      Component* c = ref.get();
      if (!c) continue;
      // Cleared whether or not Start runs, so a component that is not live at its turn can be
      // queued again.
      c->startQueued_ = false;
      if (c->live_ && !c->started_) {
        c->started_ = true;
        c->Start();
      }
    }
  }
}

void World::RunStep(float dt) {
  RunStarts();
  // Components registered during this pass lie beyond n and wait for a later one. Indexing is
  // needed because an append can move the vector.
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->live_ && c->started_) c->Step(dt);
  }
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterComponentSteps(dt);
  time_.fixedTime += dt;
  ++time_.stepCount;
}

void World::Tick(float realDelta) {
  MakeCurrent();
  if (realDelta < 0) realDelta = 0;
  // Caps the time taken over from a long stall, which limits how many fixed steps have to catch
  // up.
  if (realDelta > time_.maximumDeltaTime) realDelta = time_.maximumDeltaTime;
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeforeFrame(realDelta);

  time_.unscaledDeltaTime = realDelta;
  time_.unscaledTime += realDelta;
  float gameDelta = realDelta * time_.timeScale * time_.gameSpeed;
  stepAccumulator_ += gameDelta;
  const double fixed = time_.fixedDeltaTime;
  // What is left over carries into the next frame: with a step of 0.02 and 0.05 accumulated, two
  // steps run and 0.01 remains. The 1e-9 lets a sum that rounding left just short of a full step
  // still count.
  while (stepAccumulator_ + 1e-9 >= fixed) {
    stepAccumulator_ -= fixed;
    RunStep(time_.fixedDeltaTime);
  }

  // Set after the fixed steps, so Step still sees the time and deltaTime of the previous frame.
  time_.deltaTime = gameDelta;
  time_.time += gameDelta;
  ++time_.frameCount;
  RunStarts();
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->live_ && c->started_) c->Frame(gameDelta);
  }
  scheduler_.RunDue(time_);
  sequences_.RunDue(time_);
  tweens_.Advance(gameDelta, realDelta);
  // LateFrame comes after timers, sequences and tweens, so it sees what they moved this frame.
  n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->live_ && c->started_) c->LateFrame(gameDelta);
  }
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterFrame(gameDelta);

  ProcessDestroys();
  if (pendingScene_) {
    // Copied and cleared before loading, so a LoadScene call made while the new scene is being
    // built stays pending for the next frame.
    std::string name = *pendingScene_;
    pendingScene_.reset();
    LoadSceneNow(name);
  }
}

void World::DestroyNow(GameObject* object) {
  std::vector<GameObject*> tree;
  std::vector<GameObject*> stack{object};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    tree.push_back(g);
    auto& kids = g->transform().children();
    // Pushed in reverse so they pop in sibling order: the list reads parent, first child with its
    // descendants, then second child.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
  // The whole tree is marked before any callback runs, so OnDisable and OnDestroy can neither find
  // these objects by name or tag nor queue them again.
  for (GameObject* g : tree) g->destroyed_ = true;
  // OnDisable for live components, then OnDestroy, then the memory goes.
  for (GameObject* g : tree)
    for (auto& c : g->components_)
      if (c->live_) {
        c->live_ = false;
        c->OnDisable();
      }
  for (GameObject* g : tree)
    for (auto& c : g->components_) {
      if (c->destroyed_) continue;
      if (c->awakened_) c->OnDestroy();
      c->destroyed_ = true;
      sequences_.StopAll(*c);
      c->life_.reset();
    }
  // Only the top object can have a parent that lives on; links inside the tree are cleared below.
  object->transform().Detach();
  for (GameObject* g : tree) {
    g->life_.reset();
    g->transform_.children_.clear();
    g->transform_.parent_ = nullptr;
  }
  // These are bare pointers, so they must be nulled before the owning objects are freed.
  for (auto& c : components_)
    if (c && c->destroyed_) c = nullptr;
  // An object that is merely queued also has destroyed_ set but still holds life_, so testing both
  // spares it until its own turn.
  for (auto& o : objects_)
    if (o && o->destroyed_ && !o->life_) o.reset();
  needsCompact_ = true;
}

void World::ProcessDestroys() {
  while (!pendingComponentDestroy_.empty()) {
    auto batch = std::move(pendingComponentDestroy_);
    pendingComponentDestroy_.clear();
    for (auto& ref : batch) {
      Component* c = ref.get();
      if (!c) continue;
      if (c->live_) {
        c->live_ = false;
        c->OnDisable();
      }
      if (c->awakened_) c->OnDestroy();
      c->destroyed_ = true;
      sequences_.StopAll(*c);
      c->life_.reset();
      // The pointer is dropped from the world's list before the erase below frees the component.
      for (auto& p : components_)
        if (p == c) p = nullptr;
      auto& owned = c->owner_->components_;
      owned.erase(std::remove_if(owned.begin(), owned.end(), [c](const auto& u) { return u.get() == c; }), owned.end());
    }
  }
  // Repeats because OnDestroy may queue further objects; those go in the same frame.
  while (!pendingDestroy_.empty()) {
    auto batch = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (auto& ref : batch)
      if (GameObject* g = ref.get()) DestroyNow(g);
  }
  if (needsCompact_) Compact();
}

void World::Compact() {
  // Keeps the creation order of the remaining entries but shifts their indices, so it must not run
  // inside an index loop over these lists.
  components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
  objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
  needsCompact_ = false;
}

bool World::LoadScene(const std::string& name) {
  if (!SceneRegistry::HasScene(name)) {
    Log::Error("no scene named " + name);
    return false;
  }
  // A later call in the same frame replaces the name, so the last request wins.
  pendingScene_ = name;
  return true;
}

bool World::LoadScene(int buildIndex) {
  auto name = SceneRegistry::SceneNameAt(buildIndex);
  if (!name) {
    Log::Error("no scene at build index " + std::to_string(buildIndex));
    return false;
  }
  return LoadScene(*name);
}

int World::sceneBuildIndex() const { return SceneRegistry::BuildIndexOf(sceneName_); }

void World::UnloadScene() {
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeforeSceneUnload();
  std::vector<Ref<GameObject>> roots;
  for (auto& o : objects_)
    if (o && !o->transform().parent() && !o->persistent_) roots.emplace_back(o.get());
  for (auto& r : roots)
    if (GameObject* g = r.get()) DestroyNow(g);
  pendingDestroy_.clear();
  Compact();
}

bool World::LoadSceneNow(const std::string& name) {
  const auto* builder = SceneRegistry::FindScene(name);
  if (!builder) {
    Log::Error("no scene named " + name);
    return false;
  }
  MakeCurrent();
  UnloadScene();
  // Changed only after unloading, so callbacks of the old scene still read its name and the
  // builder reads the new one.
  sceneName_ = name;
  bool ok;
  {
    // The inner block closes the scope before the result is checked, so without an outer scope
    // Awake has run by then, even for a scene that refuses to load.
    BuildScope scope(*this);
    ok = (*builder)(*this);
  }
  if (!ok) {
    Log::Error("scene " + name + " refused to load");
    // Clears whatever the refused builder made. The previous scene is already gone, so only
    // persistent objects remain and the scene name is empty.
    UnloadScene();
    sceneName_.clear();
    return false;
  }
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterSceneLoad();
  return true;
}
