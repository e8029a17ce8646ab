#pragma once
#include <string>

class World;

// A piece of the engine that lives in a world and joins its loop (physics, rendering, input, audio).
class WorldSystem {
 public:
  explicit WorldSystem(World& world) : world_(world) {}
  virtual ~WorldSystem() = default;
  WorldSystem(const WorldSystem&) = delete;
  WorldSystem& operator=(const WorldSystem&) = delete;

  virtual void BeforeFrame(float /*realDelta*/) {}   // input polling
  virtual void AfterComponentSteps(float /*dt*/) {}  // physics step, kit, contacts
  virtual void AfterFrame(float /*dt*/) {}
  virtual void BeforeSceneUnload() {}
  // Once the old scene has gone (sceneName() still names it) and before `name` is built.
  virtual void BeforeSceneLoad(const std::string& /*name*/) {}
  virtual void AfterSceneLoad() {}
  // A recorded run begins (World::StartRun): drop whatever a world just made would not hold.
  virtual void RunStarted() {}

 protected:
  World& world_;
};
