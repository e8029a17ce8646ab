#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/GameTime.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "engine/SequenceRunner.h"
#include "engine/Tweens.h"
#include "engine/WorldSystem.h"

// Everything that lives in one running game: objects, clocks, delayed calls, sequences, tweens,
// the engine's systems, and the loaded scene. One frame runs in the order the engine promises.
class World {
 public:
  explicit World(uint64_t seed = 1);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world the game's static helpers reach (the last one made current, or created).
  static World* Current();
  void MakeCurrent();

  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  // Builds a registered prefab; Awake and OnEnable run once the whole tree is built.
  GameObject* Instantiate(const std::string& prefab, Transform* parent = nullptr,
                          std::optional<Vector3> position = std::nullopt);
  // A fresh copy of a template built from its prefab, with the fields the game set on it.
  GameObject* Clone(const GameObject& original, Transform* parent = nullptr,
                    std::optional<Vector3> position = std::nullopt);
  // Destruction happens at the end of the frame, or after a delay on the game clock.
  void Destroy(GameObject* object, float delay = 0);
  void Destroy(Component* component);
  void DontDestroyOnLoad(GameObject* object);

  // Lifecycle calls wait while a scope is open, so a built tree is complete before Awake.
  class BuildScope {
   public:
    explicit BuildScope(World& w) : world_(w) { ++world_.buildDepth_; }
    ~BuildScope() { world_.EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    World& world_;
  };
  bool building() const { return buildDepth_ > 0; }

  // Finds among active objects unless includeInactive; results in creation order.
  GameObject* Find(std::string_view name, bool includeInactive = false) const;
  GameObject* FindWithTag(std::string_view tag, bool includeInactive = false) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag, bool includeInactive = false) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& o : objects_)
      if (o && !o->destroyed_ && (includeInactive || o->activeInHierarchy()))
        if (T* c = o->GetComponent<T>()) return c;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& o : objects_)
      if (o && !o->destroyed_ && (includeInactive || o->activeInHierarchy()))
        for (T* c : o->GetComponents<T>()) out.push_back(c);
    return out;
  }
  size_t ObjectCount() const;

  // One frame of real time (headless runs pass 1/60).
  void Tick(float realDelta);
  GameTime& time() { return time_; }
  const GameTime& time() const { return time_; }
  float timeScale() const { return time_.timeScale; }
  void setTimeScale(float s) { time_.timeScale = s < 0 ? 0 : s; }
  // The player's game speed (1 = full): multiplies the time scale the game itself sets and pauses
  // with, so the game clock slows while the step and the real clock keep their pace.
  float gameSpeed() const { return time_.gameSpeed; }
  void setGameSpeed(float s) { time_.gameSpeed = s > 0 && s <= 1 ? s : 1; }
  Scheduler& scheduler() { return scheduler_; }
  SequenceRunner& sequences() { return sequences_; }
  Tweens& tweens() { return tweens_; }
  Random& random() { return random_; }

  // Engine systems, made on first use and kept for the world's life, in the order first asked for.
  template <class T>
  T& Service() {
    if (T* s = FindService<T>()) return *s;
    auto made = std::make_unique<T>(*this);
    T* raw = made.get();
    systems_.push_back(std::move(made));
    return *raw;
  }
  template <class T>
  T* FindService() const {
    for (const auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // Scene loads take effect at the end of the frame. False when no scene has that name or index.
  bool LoadScene(const std::string& name);
  bool LoadScene(int buildIndex);
  // Loads at once (start-up, tests). False when unknown or when its builder refused.
  bool LoadSceneNow(const std::string& name);
  const std::string& sceneName() const { return sceneName_; }
  int sceneBuildIndex() const;
  bool sceneLoadPending() const { return pendingScene_.has_value(); }
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  friend class GameObject;
  friend class Component;
  void Register(Component* c);
  void QueueSync(Component* c);
  void QueueStart(Component* c);
  void EndBuild();
  void RunStarts();
  void RunStep(float dt);
  void DestroyNow(GameObject* object);
  void ProcessDestroys();
  void Compact();
  void UnloadScene();

  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; null where destroyed
  std::vector<Component*> components_;                // creation order; null where destroyed
  std::vector<Ref<Component>> pendingSync_;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<GameObject>> pendingDestroy_;
  std::vector<Ref<Component>> pendingComponentDestroy_;
  std::vector<std::unique_ptr<WorldSystem>> systems_;
  GameTime time_;
  double stepAccumulator_ = 0;
  Scheduler scheduler_;
  SequenceRunner sequences_;
  Tweens tweens_;
  Random random_;
  std::string sceneName_;
  std::optional<std::string> pendingScene_;
  int buildDepth_ = 0;
  uint64_t serial_ = 0;
  bool quitRequested_ = false;
  bool needsCompact_ = false;
};
