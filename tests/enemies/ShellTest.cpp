#include <cmath>

#include "enemies/Beetle.h"
#include "enemies/PathMoveTortansAir.h"
#include "enemies/Spiny.h"
#include "enemies/Tortans.h"
#include "enemies/TortansAir.h"
#include "enemies/TortansJump.h"
#include "enemies/TortansUnDroop.h"
#include "enemies/TrundlesUnDrop.h"
#include "enemies/Trundless.h"
#include "engine/anim/Animator.h"
#include "tests/enemies/EnemyLevel.h"

namespace {
bool Resting(const ShellEnemy& s) { return s.NumClick == 2 && s.IsDying && s.isSlepp; }
bool Moving(const ShellEnemy& s) { return s.NumClick == 3 && !s.IsDying && s.WalkSpeed == s.WalkSpeedUP; }
}  // namespace

class ShellLevel : public EnemyLevel {
 public:
  // The hero falls onto the shell from a little above, offset sideways by dx tiles.
  void StompFrom(const ShellEnemy& s, float dx = 0, float height = 1) { PlaceHero(X(s) + dx, 1 + height); }
  // A walking shell enemy stomped into its shell; the hero is put back at the far left.
  template <class Kind>
  Kind* RestingShell(const char* prefab, float x) {
    Kind* s = Spawn<Kind>(prefab, x);
    s->IsDying = false;
    Run(0.1f);
    StompFrom(*s);
    EXPECT_TRUE(RunUntil([&] { return Resting(*s); }, 2));
    PlaceHero(3, 0);  // off the shell, or the bounce would come down on it again
    Run(0.1f);
    return s;
  }
};

TEST_F(ShellLevel, StompSendsWalkerIntoItsShellWithoutPoints) {
  Tortans* s = Spawn<Tortans>(EnemyPrefabs::kTortans, 12);
  s->IsDying = false;
  Run(0.1f);
  StompFrom(*s);
  ASSERT_TRUE(RunUntil([&] { return s->NumClick == 2; }, 2));
  EXPECT_TRUE(Resting(*s));
  EXPECT_GT(hero().GetComponent<Body2D>()->velocity().y, 1.0f);  // bounced
  PlaceHero(3, 0);  // off it, so that the bounce does not come down on it again
  EXPECT_EQ(ControlManager::Score, 0);
  EXPECT_EQ(Kills(), 0);
  EXPECT_TRUE(s->IsInvoking("RevivalTortans"));
  Run(0.2f);
  EXPECT_TRUE(s->_animator->IsInState("Shell"));
  EXPECT_TRUE(s->_animator->GetBool("InShell"));
  Run(0.5f);
  const float x = X(*s);
  Run(2);
  EXPECT_NEAR(X(*s), x, 0.01f);
}

// A stomp on a resting shell always sends it towards +x; a side touch sends it away from the hero
// and does not hurt him.
TEST_F(ShellLevel, KickDirection) {
  struct Case {
    const char* how;
    bool stomp;
    float dx;  // where the hero comes from, tiles from the shell
    float direction;
  };
  for (Case c : {Case{"stomp from the left", true, -0.3f, 1}, Case{"stomp from the right", true, 0.3f, 1},
                 Case{"side from the left", false, -2, 1}, Case{"side from the right", false, 2, -1}}) {
    SCOPED_TRACE(c.how);
    MakeHeroBig();
    Tortans* s = RestingShell<Tortans>(EnemyPrefabs::kTortans, 30);
    const float x = X(*s);
    if (c.stomp) {
      StompFrom(*s, c.dx);
    } else {
      PlaceHero(x + c.dx, 0);
      if (c.dx < 0) control().ToRightEnter();
      else control().ToLefEnter();
    }
    ASSERT_TRUE(RunUntil([&] { return Moving(*s); }, 2));
    control().ToExitDpad();
    Run(0.3f);
    EXPECT_GT((X(*s) - x) * c.direction, 0.2f);
    EXPECT_FALSE(life().stateIsSmall);
    EXPECT_EQ(ControlManager::Score, 0);
    // Tortans moves its box ahead of a kicked shell.
    EXPECT_EQ(s->boxcoli2d->offset(), ShellEnemy::kKickedBoxOffset);
    s->gameObject().SetActive(false);
    PlaceHero(3, 0);
    Run(0.1f);
  }
}

// A kicked shell runs into the six kinds it knocks out, each paying the shell's points, and
// passes a Spiny.
TEST_F(ShellLevel, MovingShellKnocksOutTheSixKindsButNotSpiny) {
  Tortans* shell = RestingShell<Tortans>(EnemyPrefabs::kTortans, 8);
  std::vector<Ref<Enemy>> victims;
  float x = 12;
  for (const char* kind : {EnemyPrefabs::kTortans, EnemyPrefabs::kTortansAir, EnemyPrefabs::kTortansJump,
                           EnemyPrefabs::kTrundlesUnDrop, EnemyPrefabs::kTrundless, EnemyPrefabs::kBeetle}) {
    victims.push_back(Spawn(kind, x));
    x += 3;
  }
  Spiny* spiny = Spawn<Spiny>(EnemyPrefabs::kSpiny, x);
  dynamic_cast<TortansJump*>(victims[2].get())->isTortanssJump = false;       // standing in the way
  dynamic_cast<TortansAir*>(victims[1].get())->pathTortansair->Path.clear();  // hovering in the way
  Run(0.1f);
  StompFrom(*shell, 0.2f);  // kick it towards +x
  ASSERT_TRUE(RunUntil([&] { return Moving(*shell); }, 2));
  record().Clear();
  ASSERT_TRUE(RunUntil([&] { return X(*shell) > X(*spiny) + 1; }, 8));
  for (const Ref<Enemy>& v : victims) EXPECT_TRUE(!v || v->isKill);  // dead, or dead and gone
  EXPECT_FALSE(spiny->isKill);
  EXPECT_TRUE(shell->walking());
  EXPECT_EQ(ControlManager::Score, 6 * 200);
  EXPECT_EQ(Kills(), 6);
  EXPECT_EQ(record().CountPlays("hit", "Enemy"), 6) << record().Describe();
}

// Two moving shells that meet knock each other out, each paying its own points once.
TEST_F(ShellLevel, TwoMovingShellsKnockEachOtherOut) {
  struct Case {
    const char* left;
    const char* right;
  };
  for (Case c :
       {Case{EnemyPrefabs::kTortans, EnemyPrefabs::kTortans}, Case{EnemyPrefabs::kTortans, EnemyPrefabs::kBeetle},
        Case{EnemyPrefabs::kBeetle, EnemyPrefabs::kTortansJump}}) {
    SCOPED_TRACE(std::string(c.left) + " meets " + std::string(c.right));
    ControlManager::Score = 0;
    const int killsBefore = Kills();
    // Left of the pair heads towards +x, the right one towards -x.
    ShellEnemy* a = Spawn<ShellEnemy>(c.left, 10, 0, -1);
    ShellEnemy* b = Spawn<ShellEnemy>(c.right, 20, 0, 1);
    ASSERT_TRUE(a && b);
    if (auto* hopper = dynamic_cast<TortansJump*>(b)) hopper->isTortanssJump = false;
    a->UpScore = 200;
    b->UpScore = 500;
    for (ShellEnemy* s : {a, b}) {
      s->NumClick = 3;
      s->IsDying = false;
      s->WalkSpeed = s->WalkSpeedUP;
    }
    ASSERT_TRUE(RunUntil([&] { return a->isKill || b->isKill; }, 4));
    Run(0.5f);
    EXPECT_TRUE(a->isKill);
    EXPECT_TRUE(b->isKill);
    EXPECT_EQ(ControlManager::Score, 200 + 500);
    EXPECT_EQ(Kills() - killsBefore, 2);
    for (ShellEnemy* s : {a, b})
      if (!s->isKill) s->gameObject().SetActive(false);  // a survivor would run into the next pair
    Run(3);
  }
}

// The hopping shell flattens plain walkers at shell speed, moving or resting, and pays nothing for
// them; any other victim is paid as usual.
TEST_F(ShellLevel, TortansJumpShellFlattensWalkersUnpaid) {
  TortansJump* moving = Spawn<TortansJump>(EnemyPrefabs::kTortansJump, 20, 0, -1);  // heading for +x
  TortansJump* resting = Spawn<TortansJump>(EnemyPrefabs::kTortansJump, 8);
  Trundless* run = Spawn<Trundless>(EnemyPrefabs::kTrundless, 26);
  Tortans* shell = Spawn<Tortans>(EnemyPrefabs::kTortans, 32);
  Trundless* walker = Spawn<Trundless>(EnemyPrefabs::kTrundless, 12);
  for (TortansJump* s : {moving, resting}) {
    s->isTortanssJump = false;
    s->WalkSpeed = s->WalkSpeedUP;  // kicked once; the resting one stopped since
    s->isSlepp = true;
  }
  moving->NumClick = 3;
  moving->IsDying = false;
  resting->NumClick = 2;
  walker->IsDying = false;  // walks left into the resting shell
  ASSERT_TRUE(RunUntil([&] { return run->isKill; }, 3));
  EXPECT_EQ(ControlManager::Score, 0);
  ASSERT_TRUE(RunUntil([&] { return shell->isKill; }, 3));
  EXPECT_EQ(ControlManager::Score, 200);
  moving->gameObject().SetActive(false);  // before it comes back from the wall
  EXPECT_TRUE(RunUntil([&] { return walker->isKill; }, 6));
  EXPECT_EQ(ControlManager::Score, 200);
  EXPECT_TRUE(resting->IsDying);
}

// Left alone, a resting shell starts to come out after 4 s, stands still while it does, and walks
// once its revival animation has ended. Stomping a moving shell starts the wait again.
TEST_F(ShellLevel, RevivalAfterFourSecondsWalksOnlyAfterTheAnimation) {
  Tortans* s = RestingShell<Tortans>(EnemyPrefabs::kTortans, 20);
  Run(4 - 0.2f);  // the rest of the wait, less the time RestingShell spent
  EXPECT_TRUE(Resting(*s));
  const float x = X(*s);
  ASSERT_TRUE(RunUntil([&] { return s->NumClick == 1; }, 0.3f));
  Run(0.05f);
  EXPECT_TRUE(s->_animator->IsInState("Revival"));
  EXPECT_TRUE(s->IsDying);
  EXPECT_FALSE(s->isSlepp);
  Run(1.0f);
  EXPECT_TRUE(s->IsDying);  // still coming out
  EXPECT_NEAR(X(*s), x, 0.02f);
  ASSERT_TRUE(RunUntil([&] { return !s->IsDying; }, 0.5f));
  EXPECT_EQ(s->WalkSpeed, s->defaulWalkspeed);
  EXPECT_TRUE(RunUntil([&] { return s->_animator->IsInState("Walk"); }, 0.1f));
  Run(1);
  EXPECT_LT(X(*s), x - 0.5f);  // walking again, to its left

  // Kicked, then stopped by a stomp: the four seconds start again from the stop.
  StompFrom(*s, -0.6f);  // it walks on while the hero falls
  ASSERT_TRUE(RunUntil([&] { return Resting(*s); }, 2));
  PlaceHero(3, 0);
  Run(1.0f);
  Touch(*s, {0, 1});  // stomped again: kicked
  ASSERT_TRUE(Moving(*s));
  EXPECT_FALSE(s->IsInvoking("RevivalTortans"));
  Run(0.5f);
  Touch(*s, {0, 1});  // and stopped
  ASSERT_TRUE(Resting(*s));
  Run(3.9f);
  EXPECT_TRUE(Resting(*s));
  EXPECT_TRUE(RunUntil([&] { return s->NumClick == 1; }, 0.4f));
}

// A kicked shell can be touched from the side without harm (it is kicked again) until its first
// turn at a wall; after that a side touch hurts.
TEST_F(ShellLevel, KickedShellIsHarmlessUntilItsFirstWallTurn) {
  MakeHeroBig();
  Tortans* s = RestingShell<Tortans>(EnemyPrefabs::kTortans, 8);
  Run(0.1f);
  PlaceHero(X(*s) - 1.5f, 0);
  control().ToRightEnter();
  ASSERT_TRUE(RunUntil([&] { return Moving(*s); }, 2));
  control().ToRightExit();
  EXPECT_TRUE(s->isSlepp);
  ASSERT_TRUE(RunUntil([&] { return !s->isSlepp; }, 12));  // turned at the right wall
  EXPECT_FALSE(life().stateIsSmall);
  PlaceHero(20, 0);
  EXPECT_TRUE(RunUntil([&] { return life().stateIsSmall; }, 12));
}

TEST_F(ShellLevel, TortansAirFliesIgnoresActivationAndWalksAfterItsFirstStomp) {
  TortansAir* s = Spawn<TortansAir>(EnemyPrefabs::kTortansAir, 20, 1);
  Area("CheckEnableFirst", 15, 0, 10, 6);
  float low = 1e9f, high = -1e9f;
  for (int i = 0; i < 150; ++i) {
    Run(0.02f);
    low = std::min(low, Y(*s));
    high = std::max(high, Y(*s));
  }
  EXPECT_TRUE(s->IsDying);
  EXPECT_EQ(s->NumClick, 0);
  EXPECT_TRUE(s->_body2D->isKinematic());
  EXPECT_GT(high - low, 1.0f);  // bobbing on its path

  StompFrom(*s);
  ASSERT_TRUE(RunUntil([&] { return !s->_body2D->isKinematic(); }, 3));
  EXPECT_EQ(s->gameObject().GetComponent<PathMoveTortansAir>(), nullptr);
  EXPECT_EQ(s->_animator->controller(), s->animtortans);
  EXPECT_EQ(ControlManager::Score, 0);
  Run(0.15f);
  EXPECT_EQ(s->NumClick, 0);
  EXPECT_TRUE(RunUntil([&] { return s->NumClick == 1 && !s->IsDying; }, 0.1f));
  const float x = X(*s);
  Run(1.5f);
  EXPECT_NEAR(Y(*s), 0.5f, 0.05f);        // landed
  EXPECT_GT(std::fabs(X(*s) - x), 0.5f);  // walking
}

TEST_F(ShellLevel, TortansJumpHopsUntilItsFirstStompAndAShotPaysNothing) {
  TortansJump* s = Spawn<TortansJump>(EnemyPrefabs::kTortansJump, 20);
  Area("CheckEnableFirst", 15, 0, 10, 6);
  float high = 0;
  for (int i = 0; i < 120; ++i) {
    Run(0.02f);
    high = std::max(high, Y(*s) - 0.5f);
  }
  EXPECT_GT(high, 0.3f);  // it hops
  EXPECT_TRUE(s->IsDying);
  EXPECT_EQ(s->NumClick, 0);

  MakeHeroBig();
  life().IsGun = true;
  PlaceHero(X(*s) - 3, 0);
  Run(0.1f);
  life().ActionGun();
  ASSERT_TRUE(RunUntil([&] { return s->isKill; }, 2));
  EXPECT_EQ(ControlManager::Score, 0);
  EXPECT_EQ(Labels("200").size(), 1u);
  EXPECT_EQ(Kills(), 1);
  EXPECT_EQ(s->_animator->controller(), s->animtortans);
}

TEST_F(ShellLevel, TortansJumpWalksAfterItsFirstStomp) {
  TortansJump* s = Spawn<TortansJump>(EnemyPrefabs::kTortansJump, 20);
  s->isTortanssJump = true;
  Run(0.1f);
  ASSERT_TRUE(RunUntil([&] { return Y(*s) < 0.51f; }, 3));  // on the ground between hops
  StompFrom(*s);
  ASSERT_TRUE(RunUntil([&] { return !s->isTortanssJump; }, 2));
  EXPECT_EQ(s->_body2D->drag(), 8.0f);
  EXPECT_EQ(s->_body2D->gravityScale(), 1.0f);
  EXPECT_TRUE(RunUntil([&] { return s->NumClick == 1 && !s->IsDying; }, 0.25f));
  Run(0.5f);
  StompFrom(*s);
  EXPECT_TRUE(RunUntil([&] { return Resting(*s); }, 2));
}
