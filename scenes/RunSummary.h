#pragma once
#include <string>

#include "engine/WorldSystem.h"

// What a run came to, for --state and the replay tests: the scene, score, coins, hearts, the hero's
// size, fire power and place, the highest level reached, whether a level was won (the castle was
// reached and the next level's load began), and what the level's attempt found: bricks broken, hidden
// blocks found and pipes ridden down (of the level won, once it is).
class RunSummary : public WorldSystem {
 public:
  explicit RunSummary(World& world) : WorldSystem(world) {}

  // The castle's marker calls this when the hero walks in.
  void CastleReached() { castle_ = true; }
  bool won() const { return won_; }
  // The level that was won last (its scene name), empty when none.
  const std::string& wonScene() const { return wonScene_; }

  struct Found {
    int bricks = 0, hidden = 0, pipes = 0;
  };
  // What the level being played has found so far, or the won level at its end.
  Found found() const;

  // One JSON object on one line.
  std::string ToJson() const;

  void BeforeSceneUnload() override;

 private:
  Found FoundHere() const;  // from the level's controller

  bool castle_ = false;
  bool won_ = false;
  std::string wonScene_;
  Found wonFound_;
};
