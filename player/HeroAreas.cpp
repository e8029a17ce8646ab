/*
 * Turns the hero's trigger contacts into game effects. Enter and Exit both pass through a count of
 * touching boxes per area, so the effects run once per visit however many of his boxes overlap it.
 * Enter then looks at two separate things, the area's layer for water and its tag for the rest.
 * Pickups and hazards act at once, while the pipe markers just leave flags and an exit number on
 * the controller for HeroPipeRide to read. Exit takes back the lasting states: swimming and the
 * marker flags.
 */
#include "player/HeroAreas.h"

#include <string>

#include "core/AssistOptions.h"
#include "core/AudioControler.h"
#include "core/ControlManager.h"
#include "core/EncryptManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/ui/Button.h"
#include "player/EventPlayer.h"
#include "player/SmartPlatformController.h"

namespace {
void RaiseHighScore() {
  if (ControlManager::Score >= ControlManager::GetHightScore()) ControlManager::SetHightScore(ControlManager::Score);
}

void SetButtonsLive(ControlManager& cm, bool live) {
  if (Button* b = cm.btnPause.get()) b->SetInteractable(live);
  if (Button* b = cm.btnshop.get()) b->SetInteractable(live);
}
}  // namespace

HeroAreas::HeroAreas(SmartPlatformController& hero) : hero_(hero) { touching_.reserve(16); }

// Entries whose collider is gone are dropped on the way, since no exit may ever come to remove
// them.
bool HeroAreas::CountEnter(Collider2D& area) {
  for (size_t i = 0; i < touching_.size();) {
    if (!touching_[i].area) {
      // The next entry slides into slot i, so i must not advance here.
      touching_.erase(touching_.begin() + static_cast<long>(i));
    } else if (touching_[i].area.get() == &area) {
      ++touching_[i].boxes;
      return false;
    } else {
      ++i;
    }
  }
  touching_.push_back({Ref<Collider2D>(&area), 1});
  return true;
}

// With two boxes inside, the first exit leaves a count of 1 and returns false; the second reaches
// 0, removes the entry and returns true. An area that is not in the list also returns true, so its
// lasting states are still cleared.
bool HeroAreas::CountExit(Collider2D& area) {
  for (size_t i = 0; i < touching_.size(); ++i) {
    if (touching_[i].area.get() != &area) continue;
    if (--touching_[i].boxes > 0) return false;
    touching_.erase(touching_.begin() + static_cast<long>(i));
    return true;
  }
  return true;
}

void HeroAreas::Enter(Collider2D& other) {
  // The head sensors are boxes of the hero's body too: an area reacts once, when the first box meets it.
  if (!CountEnter(other)) return;
  GameObject& o = other.gameObject();
  // Something the hero took a moment ago in this same report pass is gone already.
  if (!o.activeInHierarchy()) return;
  // WaterLayers is a bit mask: layer 4 is tested as bit value 16. Water goes by layer and comes
  // before the tag check, so untagged water works too.
  if (hero_.WaterLayers & (1u << o.layer())) {
    hero_.m_isSwimming = true;
    if (Body2D* b = hero_.m_body2D.get()) b->setDrag(hero_.SwimmingDrag);
  }
  const std::string& tag = o.tag;
  if (tag.empty() || tag == "Untagged") return;
  EventPlayer* ep = hero_.evtPlayer.get();
  ControlManager* cm = ControlManager::Instance();
  AudioControler* ac = AudioControler::Instance();
  const Vector3 at = o.transform().position();
  auto popup = [&](const std::string& text, Vector3 p) {
    if (ep) ep->Showlbscore(text, p);
  };
  auto score = [&](int points) {
    if (cm) cm->UpScore(points);
  };
  // n is an index into the level's exit lists, so a tag ending in _01 gives 0. takeX keeps the
  // marker's x, on which a ride down centres the hero before he slides.
  auto marker = [&](bool sitDown, int n, bool takeX) {
    (sitDown ? hero_.isSitDown : hero_.isOutput) = true;
    hero_.numInputOutput = n;
    if (takeX) hero_._postIpXFlagPipe = at.x;
  };
  // A big hero shrinks and a small one dies. beforeDeath runs just on the deadly hit, right before
  // ActionDie; during a reset or while unDying is set the hit does nothing.
  auto hurt = [&](auto&& beforeDeath) {
    if (!ep || ep->IsResetState || ep->unDying) return;
    if (!ep->stateIsSmall) {
      ep->ZoomSmallPlayer();
    } else {
      beforeDeath();
      ep->ActionDie();
    }
  };

  if (tag == "CheckPositionReplay") {
  } else if (tag == "CameraUnFollow") {
    hero_.SetCameraFollow(false);
  } else if (tag == "FlagPointOutput" || tag == "FlagPointOutput_01") {
    marker(false, 0, false);
  } else if (tag == "FlagPointOutput_02") {
    marker(false, 1, false);
  } else if (tag == "FlagPointOutput_03") {
    marker(false, 2, false);
  } else if (tag == "FlagPointOutput_04") {
    marker(false, 3, true);
  } else if (tag == "FlagPointInput" || tag == "FlagPointInput_01") {
    marker(true, 0, true);
  } else if (tag == "FlagPointInput_02") {
    marker(true, 1, true);
  } else if (tag == "FlagPointInput_03") {
    marker(true, 2, true);
  } else if (tag == "FlagPointInput_04") {
    marker(true, 3, true);
  } else if (tag == "FlagPointInput_Water") {
    // Uses exit number 1, as FlagPointInput_02 does; the extra flag makes ArriveDown switch to the
    // water map.
    marker(true, 1, true);
    if (ep) ep->isToMapWater = true;
  } else if (tag == "Ground_Die") {
    if (!ep || ep->isDie) return;
    // SetBackOnGround is tried only with the option on. When it succeeds we leave before isDie is
    // set, so the hero plays on.
    if (AssistOptions::SafePits() && hero_.SetBackOnGround()) return;
    // Set before the rest, so that meeting another pit area does not run the death and its reload
    // a second time.
    ep->isDie = true;
    if (cm) {
      if (GameObject* form = cm->FormControl.get()) form->SetActive(false);
    }
    hero_.SetCameraFollow(false);
    if (ac) ac->StopAudioBG();
    if (cm) SetButtonsLive(*cm, false);
    if (ac) ac->PlaySoundPlayerDie();
    RaiseHighScore();
    hero_.Invoke(DECODED("ReloadGamePlay"), 2.0f);
  } else if (tag == "Flag01") {
    // Each flag area passes 2000 points less than the one before: Flag01 gives 10000, Flag05 gives
    // 2000.
    hero_.EventFlag(&o, 10000);
  } else if (tag == "Flag02") {
    hero_.EventFlag(&o, 8000);
  } else if (tag == "Flag03") {
    hero_.EventFlag(&o, 6000);
  } else if (tag == "Flag04") {
    hero_.EventFlag(&o, 4000);
  } else if (tag == "Flag05") {
    hero_.EventFlag(&o, 2000);
  } else if (tag == "RedMushroom") {
    o.SetActive(false);
    if (ac) ac->PlaySoundPlayerEatmushroom();
    if (ep) ep->ZoomBigPlayer();
    popup(std::to_string(hero_.ScoreEatRedMushRoom), at + Vector3{0, 0.1f, 0});
    score(hero_.ScoreEatRedMushRoom);
  } else if (tag == "GreenMushroom") {
    o.SetActive(false);
    // The popup shows the heart gained; the points are added below without being shown.
    popup("+1", at + Vector3{0, 0.1f, 0});
    if (cm) cm->UpHeart(1);
    if (ac) ac->PlaySoundPlayerEatmushroom();
    score(hero_.ScoreEatGreenMushRoom);
  } else if (tag == "Coin") {
    if (ac) ac->PlaySoundBoxEatcoin();
    o.SetActive(false);
    popup(std::to_string(hero_.ScoreEatCoin), at);
    score(hero_.ScoreEatCoin);
    if (cm) cm->UpCoin(1);
  } else if (tag == "coin50") {
    if (ac) ac->PlaySoundBoxEatcoin();
    o.SetActive(false);
    // 50 is the number of coins gained; the points are 500.
    popup("50", at);
    score(500);
    if (cm) cm->UpCoin(50);
  } else if (tag == "Star") {
    if (ac) ac->PlaySoundPlayerEatmushroom();
    o.SetActive(false);
    // hurt ignores hits while this is set. Ground_Die does not look at it, so a pit still kills.
    if (ep) ep->unDying = true;
    if (GameObject* tmpl = hero_.EffDefense.get()) {
      // Cloned under the hero's transform, so the effect moves with him and local zero puts it on
      // him.
      if (GameObject* fx = hero_.world().Clone(*tmpl, &hero_.transform())) {
        fx->transform().setLocalPosition({0, 0, 0});
        fx->transform().setLocalScale({50, 50, 50});
        fx->SetActive(true);
      }
    }
    hero_.Invoke(DECODED("HidenDefensePlayer"), hero_.TimeunDying);
    popup(std::to_string(hero_.ScoreEatStar), at);
    score(hero_.ScoreEatStar);
  } else if (tag == "CastleNext") {
    hero_.isToRight = false;
    if (ep) {
      // The stored value is 0 for small and 1 for big, the reverse of stateIsSmall. The gun is
      // kept only by a big hero: a small one with IsGun set stores 0 and 0.
      ControlManager::SetIsStateSmall(ep->stateIsSmall ? 0 : 1);
      ControlManager::SetIsGun(ep->IsGun && !ep->stateIsSmall ? 1 : 0);
    }
    ControlManager::StartPostPlayer = ControlManager::kNoCheckpoint;
    if (ac) ac->StopAudioBG();
    hero_.levelEnd_.ShowTally();
    hero_.StartSequence(hero_.levelEnd_.NextLevel());
  } else if (tag == "Flower") {
    if (ac) ac->PlaySoundPlayerEatmushroom();
    if (ep) {
      // A small hero only grows from a flower; it takes one met while big to give the gun, with
      // the animation set for water or land.
      if (ep->stateIsSmall) {
        ep->stateIsSmall = false;
        ep->ZoomBigPlayer();
      } else {
        ep->ApplyAnimationSet(ep->IsMapWater ? hero_.animSuperWater : hero_.animsuper);
        ep->IsGun = true;
      }
    }
    o.SetActive(false);
    score(hero_.ScoreEatFlower);
  } else if (tag == "ChainFire") {
    // On the deadly hit the hazard's collider goes off and its tweens stop, so it stays where it
    // struck. Weapon does the same with its circle.
    hurt([&] {
      if (auto* box = o.GetComponent<BoxCollider2D>()) box->setEnabled(false);
      hero_.world().tweens().CancelAll(o);
    });
  } else if (tag == "Gorvak") {
    hurt([] {});
  } else if (tag == "Weapon") {
    hurt([&] {
      if (auto* circle = o.GetComponent<CircleCollider2D>()) circle->setEnabled(false);
      hero_.world().tweens().CancelAll(o);
    });
  }
}

// Unlike Enter, this does not ask whether the area is still active, so leaving one that was
// switched off meanwhile still clears its states.
void HeroAreas::Exit(Collider2D& other) {
  if (!CountExit(other)) return;
  GameObject& o = other.gameObject();
  if (hero_.WaterLayers & (1u << o.layer())) {
    hero_.m_isSwimming = false;
    if (Body2D* b = hero_.m_body2D.get()) b->setDrag(hero_.m_walkingDrag);
    // Leaving water starts this timer at twice the tolerance: a setting of 0.1 gives 0.2.
    hero_.m_fallingJumpToleranceTimer = 2 * hero_.FallingJumpTolerance;
  }
  const std::string& tag = o.tag;
  if (tag == "FlagPointInput_Water") {
    if (EventPlayer* ep = hero_.evtPlayer.get()) ep->isToMapWater = false;
    hero_.isSitDown = false;
  } else if (tag == "FlagPointInput" || tag == "FlagPointInput_01" || tag == "FlagPointInput_02" ||
             tag == "FlagPointInput_03" || tag == "FlagPointInput_04") {
    // numInputOutput keeps its old value; that does no harm to a later ride, because
    // HeroPipeRide::Enter checks the flags first and a new marker sets both.
    hero_.isSitDown = false;
  } else if (tag == "FlagPointOutput" || tag == "FlagPointOutput_01" || tag == "FlagPointOutput_02" ||
             tag == "FlagPointOutput_03" || tag == "FlagPointOutput_04") {
    hero_.isOutput = false;
  }
}
