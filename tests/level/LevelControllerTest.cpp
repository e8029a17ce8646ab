/*
 * Calls the level controller directly on a headless level and checks what reaches the saved
 * progress, the labels, the backdrop, the sounds and the objects in its lists. Start() loads the
 * scene and runs one frame, and level() and parts() refer to that build, so they are used after
 * it, while saved values the level should pick up are set before it. The noting pieces record
 * calls by object name, which lets a test check order as well as count. The thumb control test
 * builds its own hero and UI instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BrickBurst.h"
#include "core/HeldWalker.h"
#include "engine/ads/HostActivity.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/DPad.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/OnScreenControls.h"
#include "player/SmartPlatformController.h"
#include "tests/level/LevelHarness.h"

namespace {

using LevelController = LevelHarness;

// Pieces of the level that note, by their object's name, when the level controller calls them.
struct NotedBurst : Component, BrickBurst {
  // Dereferenced without a check, so it must point at the test's vector before the piece is
  // called; Noted sets it.
  std::vector<std::string>* calls = nullptr;
  void StartBroken() override { calls->push_back(gameObject().name); }
};
struct NotedWalker : Component, HeldWalker {
  std::vector<std::string>* calls = nullptr;
  void StartWalking() override { calls->push_back(gameObject().name); }
};
// The piece keeps a pointer to the vector, so the vector has to outlive the calls the test
// provokes.
template <class Piece>
GameObject* Noted(World& world, const char* name, std::vector<std::string>& calls) {
  GameObject* g = world.CreateObject(name);
  g->AddComponent<Piece>()->calls = &calls;
  return g;
}

TEST_F(LevelController, CoinsAreDoubledWhenEarnedWithTheDoublerButSpendingTakesThePrice) {
  struct Case {
    int doubler, start, change, expected;
  };
  // Doubling applies to gains: 0 + 1 * 2 = 2 and 10 + 50 * 2 = 110. A doubled price would turn 300
  // - 300 into -300 instead of 0.
  const Case cases[] = {{1, 0, 1, 2}, {1, 300, -300, 0}, {0, 0, 1, 1}, {1, 10, 50, 110}, {0, 500, -200, 300}};
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.doubler << " " << c.start << " " << c.change);
    // SetCoin adds to the balance, so the difference is passed: the first case leaves 2 coins, and
    // 300 - 2 = 298 brings the second to its start of 300.
    ControlManager::SetCoin(c.start - ControlManager::GetCoin());
    ControlManager::SetX2(c.doubler);
    level().UpCoin(c.change);
    EXPECT_EQ(ControlManager::GetCoin(), c.expected);
    EXPECT_EQ(Text(level().lbCoin), std::to_string(c.expected));
    EXPECT_EQ(Text(level().lbShop), std::to_string(c.expected));
  }
}

TEST_F(LevelController, HeartsAndScoreShowOnTheDisplay) {
  ControlManager::SetHeart(-3);  // 0 hearts
  Start();
  // Taking a heart at zero refills to 3 instead of going to -1. Three is no upper limit, as the
  // next call reaches 5.
  level().UpHeart(-1);
  EXPECT_EQ(Text(level().lbheart), "3");
  level().UpHeart(2);
  EXPECT_EQ(Text(level().lbheart), "5");

  level().UpScore(200);
  // Showing a score label also adds its points: 200 + 1000 + 100 = 1300.
  level().ShowlbscoreInWater(1000, {0, 0, 0});
  level().Showlbscore(100, {0, 0, 0});
  EXPECT_EQ(ControlManager::Score, 1300);
  EXPECT_EQ(Text(level().lbScore), "1300");
}

TEST_F(LevelController, BrickEffectsAreUsedInTurnAndMovedToTheBrick) {
  Start();
  std::vector<std::string> started;
  for (const char* name : {"eff0", "eff1", "eff2"})
    level().listeffBrick.push_back(Noted<NotedBurst>(world_, name, started));
  const Vector3 at[] = {{1, 2, 0}, {3, 4, 0}, {5, 6, 0}, {7, 8, 0}};
  // Four bricks share three effects, so the fourth call wraps round to eff0. It ends at the fourth
  // position, and the counter stands at 1, the next effect to use.
  for (const Vector3& p : at) level().ShowEffBoxBrick(p);
  EXPECT_EQ(started, (std::vector<std::string>{"eff0", "eff1", "eff2", "eff0"}));
  EXPECT_EQ(level().listeffBrick[0]->transform().position(), at[3]);
  EXPECT_EQ(level().listeffBrick[2]->transform().position(), at[2]);
  EXPECT_EQ(level().counteffBrick, 1);
}

TEST_F(LevelController, SetBgAppliesTheDayRequestFirstAndTheNightOneAtTheNextCall) {
  Start();
  ControlManager& l = level();
  auto* backdrop = world_.CreateObject("Backdrop")->AddComponent<SpriteRenderer>();
  l.spBackground = backdrop;
  const Sprite* day = SpriteLibrary::Find("hill");
  const Sprite* night = SpriteLibrary::Find("cloud");
  ASSERT_TRUE(day && night);
  l.spdaytime = day;
  l.spnighttime = night;
  // With both requests pending, one call serves one request and clears just that flag; the other
  // has to survive until the next call.
  l.isSettoDayTime = l.isSettoNightTime = true;

  l.SetBg();
  EXPECT_EQ(backdrop->sprite, day);
  EXPECT_FALSE(l.isSettoDayTime);
  EXPECT_TRUE(l.isSettoNightTime);
  EXPECT_EQ(parts().sound->audioBG->clip(), l.audioinDay);
  l.SetBg();
  EXPECT_EQ(backdrop->sprite, night);
  EXPECT_FALSE(l.isSettoNightTime);
  l.SetBg();  // nothing asked: nothing changes
  EXPECT_EQ(backdrop->sprite, night);

  // The day sprite is reused for water because the backdrop now shows the night one, so the change
  // is visible.
  l.spwater = day;
  l.SetBgPlantToWater();
  EXPECT_EQ(backdrop->sprite, day);
  EXPECT_EQ(parts().sound->audioBG->clip(), l.audioWater);
}

TEST_F(LevelController, UnderwayListsSwitchOffOrRestartTheirObjectsAndSkipMissingOnes) {
  Start();
  ControlManager& l = level();
  struct Counter : Component {
    int enables = 0;
    void OnEnable() override { ++enables; }
  };
  GameObject* down = world_.CreateObject("down");
  GameObject* up = world_.CreateObject("up");
  Counter* ups = up->AddComponent<Counter>();
  GameObject* gone = world_.CreateObject("gone");
  // Covers a live object, one about to be destroyed and a plain null entry.
  l.ListEnemyBasementInput = {down, gone, nullptr};
  l.ListEnemyBasementOut = {up, gone};
  l.ListEnemyPlaneOut = {up};
  world_.Destroy(gone);
  world_.Tick(kFrame);
  l.CheckListEnemyBasementInput();
  EXPECT_FALSE(down->activeSelf());
  // Adding the component may already have counted an enable, so the check is made against this
  // baseline.
  const int before = ups->enables;
  l.CheckListEnemyBasementOut();
  l.CheckListEnemyPlaneOut();
  EXPECT_TRUE(up->activeSelf());
  // The object was active beforehand, so a count that rises by one per list means it was switched
  // off and on again.
  EXPECT_EQ(ups->enables, before + 2);
}

// The last level unlocks nothing: there is no level after it.
TEST_F(LevelController, UnlockingTheNextLevelRaisesTheHighestAndReportsTheWin) {
  struct Case {
    int level, high, expectedHigh, nextOpen;
  };
  HostActivity& host = world_.Service<HostActivity>();
  // From level 7 the highest goes from 3 to 8, but 12 is not lowered. Level 47 still opens 48, the
  // last one.
  for (const Case& c : {Case{7, 3, 8, 1}, Case{7, 12, 12, 1}, Case{47, 47, 48, 1}, Case{48, 48, 48, 0}}) {
    SCOPED_TRACE(c.level);
    Start();
    // Set after Start(), because the scene is built as level 7 whatever the case says.
    level().NumSCENE = c.level;
    ControlManager::SetHightLeveL(c.high);
    level().UnLookLeverNext();
    EXPECT_EQ(ControlManager::GetLevel(c.level + 1), c.nextOpen);
    EXPECT_EQ(ControlManager::GetHightLeveL(), c.expectedHigh);
    ASSERT_FALSE(host.analytics().events().empty());
    EXPECT_EQ(host.analytics().events().back().text, "LevelWin" + std::to_string(c.level));
  }
}

TEST_F(LevelController, TheIntroReleasesTheWaitingWalkersAndGivesTheLevelItsJumpSound) {
  std::vector<std::string> released;
  Start();
  level().ListTrundlessStart = {Noted<NotedWalker>(world_, "walker a", released),
                                Noted<NotedWalker>(world_, "walker b", released)};
  // The dying sound marks the change: auJump can equal it only once the level's own jump sound has
  // been copied over.
  level().audioJummp = parts().sound->auPlayerDie;
  // The two runs stop on either side of the four second mark at which the intro ends.
  Run(3.9f);
  EXPECT_TRUE(released.empty());
  Run(0.3f);
  EXPECT_EQ(released, (std::vector<std::string>{"walker a", "walker b"}));
  EXPECT_EQ(parts().sound->auJump, parts().sound->auPlayerDie);
}

TEST_F(LevelController, TheThumbControlsCallTheHerosControlHandlers) {
  GameObject* g = world_.CreateObject("Hero");
  g->AddComponent<EventPlayer>();
  auto* hero = g->AddComponent<SmartPlatformController>();
  GameObject* root = world_.CreateObject("UI");
  root->AddComponent<UiCanvas>();
  OnScreenControls* controls = OnScreenControls::Build(&root->transform());
  controls->alwaysShow = true;
  LevelSkeleton::BindHero(*controls, g->transform());
  world_.Tick(kFrame);
  EXPECT_EQ(g->GetComponent<EventPlayer>()->_Dpad.get(), &controls->pad()->gameObject());

  const UiRect pad = controls->pad()->LayoutRect();
  // Touch points are taken from the laid out controls, so the test holds when the layout moves.
  const Vector2 right = DPad::ArmBox(pad, DPad::kRight, true).centre();
  Finger(TouchPhase::Began, right);
  EXPECT_TRUE(hero->isToRight);
  Finger(TouchPhase::Ended, right);
  world_.Tick(kFrame);
  EXPECT_FALSE(hero->isToRight);

  Button* jump = controls->button(OnScreenControls::Control::Jump);
  const Vector2 at = jump->gameObject().GetComponent<Widget>()->LayoutRect().centre();
  Finger(TouchPhase::Began, at);
  EXPECT_TRUE(hero->isToJump);
  Finger(TouchPhase::Ended, at);
  world_.Tick(kFrame);
  EXPECT_FALSE(hero->isToJump);
}

}  // namespace
