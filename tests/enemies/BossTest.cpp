#include <algorithm>
#include <vector>

#include "enemies/ControlGorvak.h"
#include "enemies/Gorvak.h"
#include "enemies/GorvakSuper.h"
#include "enemies/SmallFire.h"
#include "enemies/Weapon.h"
#include "engine/physics/CircleCollider2D.h"
#include "scenes/BossPrefabs.h"
#include "scenes/EnemyPrefabs.h"
#include "tests/enemies/EnemyLevel.h"

namespace {
// The enemies' small level with the boss's prefabs; the boss's floor is the level's ground.
class BossLevel : public EnemyLevel {
 public:
  static void SetUpTestSuite() {
    EnemyLevel::SetUpTestSuite();
    BossPrefabs::Register();
  }

  // A boss group standing on the ground at tile x. `still`: authored to stand (never acts), so a
  // test can breathe and shoot at it where it is.
  template <class Kind = Gorvak>
  Kind* SpawnBoss(float x, bool still = false, const char* prefab = BossPrefabs::kBoss) {
    World::BuildScope scope(world_);  // the boss wakes when this closes
    GameObject* g = EnemyPrefabs::Spawn(world_, prefab, s_root, {(x + 0.5f) * EnemyPrefabs::kTile, 0});
    Kind* boss = g ? g->GetComponentInChildren<Kind>() : nullptr;
    EXPECT_NE(boss, nullptr);
    if (boss && still) boss->eState = StateBoss::Gun;
    return boss;
  }
  GameObject* SpawnAt(const char* prefab, float x, float y) {
    return EnemyPrefabs::Spawn(world_, prefab, s_root, {(x + 0.5f) * EnemyPrefabs::kTile, y * EnemyPrefabs::kTile});
  }
  static Vector2 Velocity(const Component& c) { return c.gameObject().GetComponent<Body2D>()->velocity(); }
  // Runs frame by frame until the game clock reaches the time.
  void RunTo(double time) {
    while (world_.time().time < time) world_.Tick(kFrame);
  }
};

enum class Step { Walk, Jump, Other };
}  // namespace

// The first step walks, every walk is followed by a jump, a jump stops the horizontal motion, and a
// jump is followed by a walk or a jump; one step every two seconds, each walk with its step sound.
TEST_F(BossLevel, TakesAnAiStepEveryTwoSeconds) {
  SpawnAt(BossPrefabs::kCheckLeft, 5, 0);
  SpawnAt(BossPrefabs::kCheckRight, 36, 0);
  const double start = world_.time().time;
  Gorvak* boss = SpawnBoss(20);
  std::vector<Step> steps;
  auto read = [&] {
    const Vector2 v = Velocity(*boss);
    if (std::fabs(v.x) == Gorvak::kWalk && v.y == 0) return Step::Walk;
    if (v.x == 0 && v.y >= Gorvak::kJumpMin && v.y <= Gorvak::kJumpMax) return Step::Jump;
    return Step::Other;
  };
  steps.push_back(read());
  float takeOffX = 0;
  for (int k = 1; k <= 16; ++k) {
    RunTo(start + 2.0 * k - 0.1);
    if (steps.back() == Step::Jump) {
      EXPECT_NEAR(X(*boss), takeOffX, 0.05f) << "lands where it took off, step " << k;
    }
    EXPECT_NE(read(), Step::Walk) << "no step before its time, step " << k;
    takeOffX = X(*boss);
    RunTo(start + 2.0 * k);
    steps.push_back(read());
  }
  ASSERT_EQ(steps.front(), Step::Walk);
  int walks = 0, jumpThenJump = 0, jumpThenWalk = 0;
  for (size_t i = 0; i < steps.size(); ++i) {
    ASSERT_NE(steps[i], Step::Other) << "step " << i;
    walks += steps[i] == Step::Walk;
    if (i + 1 == steps.size()) break;
    if (steps[i] == Step::Walk) EXPECT_EQ(steps[i + 1], Step::Jump) << "step " << i;
    else (steps[i + 1] == Step::Jump ? jumpThenJump : jumpThenWalk)++;
  }
  EXPECT_GT(jumpThenJump, 0);
  EXPECT_GT(jumpThenWalk, 0);
  EXPECT_EQ(record().CountPlays("boss_step"), walks) << record().Describe();
}

// Walking into a marker sets the next walk's direction; the walk under way goes on.
TEST_F(BossLevel, TurnsAtItsMarkersFromTheNextWalkOn) {
  SpawnAt(BossPrefabs::kCheckLeft, 10, 0);
  SpawnAt(BossPrefabs::kCheckRight, 24, 0);
  Gorvak* boss = SpawnBoss(13);
  ASSERT_TRUE(RunUntil([&] { return boss->statewalk > 0; }, 12)) << X(*boss);
  EXPECT_LE(Velocity(*boss).x, 0.0f);
  float low = X(*boss), high = low;
  bool walkedRight = false, turnedBack = false;
  for (float t = 0; t < 40; t += kFrame) {
    world_.Tick(kFrame);
    low = std::min(low, X(*boss));
    high = std::max(high, X(*boss));
    walkedRight = walkedRight || Velocity(*boss).x == Gorvak::kWalk;
    turnedBack = turnedBack || (walkedRight && boss->statewalk < 0);
  }
  EXPECT_TRUE(walkedRight);
  EXPECT_TRUE(turnedBack);
  EXPECT_GT(low, 8.0f);
  EXPECT_LT(high, 27.0f);
}

// Five breaths use fire objects 0, 1, 2, 3, 0; the fifth restarts the flight of 0. Each flight goes
// left from the mouth for three seconds and ends switched off.
TEST_F(BossLevel, BreathsUseTheFourFiresInTurn) {
  Gorvak* boss = SpawnBoss(30, true);
  ASSERT_EQ(boss->listBuilet.size(), 4u);
  GameObject& first = *boss->listBuilet[0];
  const Vector3 mouth = boss->transform().localPosition() + Vector3(ControlGorvak::kMouth);
  for (int i = 0; i < 4; ++i) {
    boss->Gun();
    EXPECT_TRUE(boss->listBuilet[static_cast<size_t>(i)]->activeSelf()) << i;
    EXPECT_EQ(boss->numberGun, (i + 1) % 4);
    Run(0.5f);
  }
  EXPECT_LT(first.transform().localPosition().x, mouth.x - 500);  // flown two seconds' way left
  boss->Gun();
  EXPECT_EQ(boss->numberGun, 1);
  Run(kFrame);
  EXPECT_NEAR(first.transform().localPosition().x, mouth.x, 20);  // back at the mouth
  Run(2.8f);
  EXPECT_TRUE(first.activeSelf()) << "the restarted flight runs its full three seconds";
  Run(0.3f);
  for (const Ref<GameObject>& fire : boss->listBuilet) EXPECT_FALSE(fire->activeSelf());
  EXPECT_EQ(record().CountPlays("boss_fire"), 5);
}

// Its animations breathe once a step, walking or jumping; the super boss throws an axe with each.
TEST_F(BossLevel, AnimationsBreatheOnceAStep) {
  SpawnAt(BossPrefabs::kCheckLeft, 5, 0);
  SpawnAt(BossPrefabs::kCheckRight, 36, 0);
  GorvakSuper* boss = SpawnBoss<GorvakSuper>(20, false, BossPrefabs::kSuperBoss);
  Run(7.9f);  // steps at 0, 2, 4 and 6, each breathing within the step
  EXPECT_EQ(record().CountPlays("boss_fire"), 4) << record().Describe();
  EXPECT_EQ(boss->countweapon, 4);
}

TEST_F(BossLevel, SuperBossThrowsFromAPoolOfSixInTurn) {
  GorvakSuper* boss = SpawnBoss<GorvakSuper>(30, true, BossPrefabs::kSuperBoss);
  ASSERT_EQ(boss->ListWeapon.size(), 6u);
  for (const Ref<Weapon>& w : boss->ListWeapon) {
    EXPECT_FALSE(w->gameObject().activeSelf());
    EXPECT_EQ(w->transform().parent(), boss->transform().parent());
  }
  const Vector3 hand = boss->transform().position() -
                       boss->transform().TransformVector(
                           {BossPrefabs::kWeaponOffset.x, BossPrefabs::kWeaponOffset.y, 0});
  for (int i = 0; i < 6; ++i) {
    boss->Gun();
    Weapon& w = *boss->ListWeapon[static_cast<size_t>(i)];
    EXPECT_TRUE(w.gameObject().activeSelf()) << i;
    EXPECT_EQ(w.transform().position(), hand) << i;
    EXPECT_EQ(Velocity(w), BossPrefabs::kWeaponVelocity.xy()) << i;
    Run(0.25f);
  }
  // The seventh breath recalls the first axe from its flight and throws it again.
  Weapon& first = *boss->ListWeapon[0];
  ASSERT_TRUE(first.gameObject().activeSelf());
  EXPECT_LT(first.transform().position().x, hand.x - 1);
  boss->Gun();
  EXPECT_EQ(boss->countweapon, 1);
  EXPECT_EQ(first.transform().position(), hand);
  // Each axe is put away two seconds after its own throw.
  Run(1.8f);
  EXPECT_TRUE(first.gameObject().activeSelf());
  EXPECT_FALSE(boss->ListWeapon[1]->gameObject().activeSelf());
  Run(0.3f);
  for (const Ref<Weapon>& w : boss->ListWeapon) EXPECT_FALSE(w->gameObject().activeSelf());
}

// Fifteen fireballs only count; the sixteenth kills, pays 500 and adds a boss to the saved count.
// Every hit plays the enemy-shot sound.
TEST_F(BossLevel, SixteenFireballHitsKill) {
  MakeHeroBig();
  life().IsGun = true;
  Gorvak* boss = SpawnBoss(11, true);
  GameObject& g = boss->gameObject();
  Ref<GameObject> alive(&g);
  PlaceHero(6, 0);
  Run(0.1f);
  const int bosses = ControlManager::GetKillBoss();
  for (int hit = 1; hit <= 15; ++hit) {
    life().ActionGun();
    ASSERT_TRUE(RunUntil([&] { return boss->NumberDie == hit; }, 1.5f)) << "hit " << hit;
  }
  Run(0.3f);
  EXPECT_FALSE(boss->isKill);
  EXPECT_EQ(ControlManager::Score, 0);
  EXPECT_EQ(ControlManager::GetKillBoss(), bosses);

  life().ActionGun();
  ASSERT_TRUE(RunUntil([&] { return boss->isKill; }, 1.5f));
  EXPECT_EQ(ControlManager::Score, Gorvak::kKillScore);
  EXPECT_EQ(Labels("500").size(), 1u);
  EXPECT_EQ(ControlManager::GetKillBoss(), bosses + 1);
  EXPECT_EQ(Kills(), 0);  // a boss is not counted among the enemies
  EXPECT_EQ(record().CountPlays("hit"), 16) << record().Describe();

  // Upside down, in front, and through its floor; gone three seconds later.
  EXPECT_LT(g.transform().localScale().y, 0);
  EXPECT_FLOAT_EQ(g.transform().position().z, -1);
  EXPECT_FALSE(boss->boxcoli2d->enabled());
  const float y = Y(*boss);
  Run(1.0f);
  EXPECT_LT(Y(*boss), y - 2);
  boss->Kill();  // a second death changes nothing
  EXPECT_EQ(ControlManager::GetKillBoss(), bosses + 1);
  Run(2.1f);
  EXPECT_FALSE(alive);
}

// The boss's body hurts the hero who walks into it: a big hero shrinks, a small one dies.
TEST_F(BossLevel, TouchHurtsTheHero) {
  struct Case {
    bool big, dies;
  };
  for (Case c : {Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(c.big);
    if (c.big) MakeHeroBig();
    Gorvak* boss = SpawnBoss(c.big ? 10 : 20, true);
    PlaceHero(X(*boss) - 3, 0);
    control().ToRightEnter();
    ASSERT_TRUE(RunUntil([&] { return life().stateIsSmall != !c.big || life().isDie; }, 3));
    control().ToRightExit();
    EXPECT_TRUE(life().stateIsSmall);
    EXPECT_EQ(life().isDie, c.dies);
    EXPECT_FALSE(boss->isKill);
    Run(2.5f);  // past the grace
  }
}

// The fireball leaps out of its death zone for ever, about as high each time.
TEST_F(BossLevel, SmallFireLeapsForEver) {
  Area("Ground_Die", 20, -1.5f, 3, 1);
  SmallFire& fire = *SpawnAt(BossPrefabs::kSmallFire, 21, 1)->GetComponent<SmallFire>();
  std::vector<float> peaks;
  float vy = Velocity(fire).y;
  for (float t = 0; t < 12; t += kFrame) {
    world_.Tick(kFrame);
    const float now = Velocity(fire).y;
    if (now > vy + 2) peaks.push_back(-1e9f);  // a new leap
    else if (!peaks.empty()) peaks.back() = std::max(peaks.back(), Y(fire));
    vy = now;
  }
  ASSERT_GE(peaks.size(), 10u);
  peaks.pop_back();  // the last leap may not have peaked
  for (float p : peaks) {
    EXPECT_GT(p, 1.8f);  // well out of the zone, over the ground
    EXPECT_LT(p, 2.7f);
  }
}

// The fireball hurts the hero it leaps through, unless he is in his grace or has a star.
TEST_F(BossLevel, SmallFireHurtsTheHero) {
  struct Case {
    const char* what;
    bool big, grace, star;
    bool small, dies;
  };
  const Case cases[] = {
      {"big", true, false, false, true, false},
      {"grace", false, true, false, true, false},
      {"star", false, false, true, true, false},
      {"small", false, false, false, true, true},  // last: he dies
  };
  float x = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.big) MakeHeroBig();
    PlaceHero(x + 0.5f, 0);
    life().IsResetState = c.grace;
    life().unDying = c.star;
    Area("Ground_Die", x, -1.5f, 1, 1);
    GameObject* g = SpawnAt(BossPrefabs::kSmallFire, x, -1);
    Run(1.5f);  // leaps through him
    EXPECT_EQ(life().stateIsSmall, c.small);
    EXPECT_EQ(life().isDie, c.dies);
    EXPECT_EQ(g->GetComponent<CircleCollider2D>()->enabled(), !c.dies) << "switched off once it has killed";
    g->SetActive(false);
    life().IsResetState = false;
    life().unDying = false;
    Run(2.5f);
    x += 6;
  }
}
