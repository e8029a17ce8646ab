/*
 * Reports the state of play as JSON, with the bricks, hidden things and pipes found in a level.
 * Those counts live on the level's ControlManager, so BeforeSceneUnload copies them when a won
 * level is about to go, and found then answers from the copy instead of the scene loaded next.
 */
#include "scenes/RunSummary.h"

#include <nlohmann/json.hpp>

#include "core/ControlManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "player/EventPlayer.h"

void RunSummary::BeforeSceneUnload() {
  // The castle's sequence ends in the next level's load; any load after the castle is that one.
  if (castle_) {
    wonFound_ = FoundHere();
    won_ = true;
    wonScene_ = world_.sceneName();
  }
  castle_ = false;
}

RunSummary::Found RunSummary::found() const { return won_ ? wonFound_ : FoundHere(); }

RunSummary::Found RunSummary::FoundHere() const {
  Found f;
  // With no ControlManager in the scene, Found's defaults are returned.
  if (const ControlManager* level = world_.FindObjectOfType<ControlManager>()) {
    f.bricks = level->bricksThisLevel;
    f.hidden = level->secretsThisLevel;
    f.pipes = level->pipesThisLevel;
  }
  return f;
}

std::string RunSummary::ToJson() const {
  nlohmann::ordered_json j;
  j["scene"] = world_.sceneName();
  j["score"] = ControlManager::Score;
  j["coins"] = ControlManager::GetCoin();
  j["hearts"] = ControlManager::GetHeart();
  const GameObject* hero = world_.FindWithTag("Player");
  const EventPlayer* life = hero ? hero->GetComponent<EventPlayer>() : nullptr;
  if (life) {
    const Vector3 p = hero->transform().position();
    j["small"] = life->stateIsSmall;
    j["fire"] = life->IsGun;
    j["hero_x"] = p.x;
    j["hero_y"] = p.y;
  } else {
    // The keys stay present as null when there is no hero, so readers always find the same set.
    j["small"] = nullptr;
    j["fire"] = nullptr;
    j["hero_x"] = nullptr;
    j["hero_y"] = nullptr;
  }
  j["highest_level"] = ControlManager::GetHightLeveL();
  // Also true between the request for the next load and the unload that sets won_.
  j["won"] = won_ || (castle_ && world_.sceneLoadPending());
  const Found f = found();
  j["bricks"] = f.bricks;
  j["hidden"] = f.hidden;
  j["pipes"] = f.pipes;
  return j.dump();
}
