// Pickups, pipes, water, the flag and the castle on the test level.
#include <string>

#include "core/AssistOptions.h"
#include "core/ControlManager.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/render/PixelText.h"
#include "core/Common.h"
#include "core/LevelRecords.h"
#include "core/LevelTally.h"
#include "engine/ui/Label.h"
#include "front_end/EndingCredits.h"
#include "scenes/EndingScene.h"
#include "tests/player/HeroLevel.h"

namespace {
class LevelEnd : public HeroLevel {
 public:
  static void SetUpTestSuite() {
    HeroLevel::SetUpTestSuite();
    // The levels the castle leads to: empty scenes that count their loads.
    for (const char* name : {"1", "2"})
      SceneRegistry::RegisterScene(name, std::stoi(name), [](World& w) {
        w.CreateObject("NextLevel");
        return true;
      });
    EndingScene::Register();
  }

 protected:
  // The text of the score label shown last.
  std::string LastLabel() {
    const int last = (life().countlbscore + EventPlayer::kScoreLabels - 1) % EventPlayer::kScoreLabels;
    return life().listlbscore[static_cast<size_t>(last)]->text;
  }
  // Puts the hero into a spot (tiles) for one frame and lets the trigger reports come.
  void Touch(float tileX, float tileY) {
    kit().Teleport({tileX * kTile, tileY * kTile, 0});
    body().setVelocity({0, 0});
    Frame();
    Frame();
  }
  bool Controls() { return life()._BtnJump && life()._BtnJump->activeSelf(); }
};

TEST_F(LevelEnd, CoinsAndTheBagOfFiftyPay) {
  const int coins = ControlManager::GetCoin();
  Touch(HeroTestLevel::kCoinsX / kTile, 1.1f);
  EXPECT_EQ(ControlManager::Score, 200);
  EXPECT_EQ(ControlManager::GetCoin(), coins + 1);
  EXPECT_EQ(LastLabel(), "200");
  Touch(HeroTestLevel::kBagX / kTile, 1.1f);
  EXPECT_EQ(ControlManager::Score, 700);
  EXPECT_EQ(ControlManager::GetCoin(), coins + 51);
  EXPECT_EQ(LastLabel(), "50");
  Touch(HeroTestLevel::kCoinsX / kTile, 1.1f);
  EXPECT_EQ(ControlManager::Score, 700) << "a taken coin is gone";
}

TEST_F(LevelEnd, PowerUpsGrowThenGiveFireAndTheStarProtects) {
  Touch(HeroTestLevel::kMushroomX / kTile, 0.2f);
  EXPECT_FALSE(life().stateIsSmall);
  EXPECT_FALSE(life().IsGun);
  Run(0.3f);
  EXPECT_NEAR(hero().transform().localScale().y, EventPlayer::kBigScale, 1e-6f);
  Touch(HeroTestLevel::kFlowerX / kTile, 0.2f);  // a flower on a big hero: fire
  EXPECT_TRUE(life().IsGun);
  EXPECT_EQ(hero().GetComponent<Animator>()->controller(), control().animsuper);
  Touch(HeroTestLevel::kStarX / kTile, 1.2f);
  EXPECT_TRUE(life().unDying);
  Touch(HeroTestLevel::kHazardX / kTile, 0.2f);  // the hazard does nothing now
  EXPECT_FALSE(life().stateIsSmall);
  Run(control().TimeunDying);
  EXPECT_FALSE(life().unDying);
  EXPECT_EQ(ControlManager::Score, 3000);
}

TEST_F(LevelEnd, TheFlagPaysByHeightOnceAndTheHeroWalksToTheCastle) {
  struct Case {
    float tileY;
    int points;
  };
  for (Case c : {Case{8.6f, 10000}, Case{1.2f, 2000}}) {
    SCOPED_TRACE(c.points);
    Reload();
    ControlManager::Score = 0;
    Touch(HeroTestLevel::kFlagX / kTile, c.tileY);
    EXPECT_EQ(ControlManager::Score, c.points);
    EXPECT_EQ(LastLabel(), std::to_string(c.points));
    EXPECT_TRUE(control().isFlagDrop);
    EXPECT_FALSE(Following());
    EXPECT_FALSE(level().FormControl->activeSelf());
    Animator* flag = world().Find("Flag")->GetComponent<Animator>();
    EXPECT_TRUE(flag->GetBool("IsDrop"));
    // Sliding down past the lower markers pays nothing more.
    Run(1.0f);
    EXPECT_EQ(ControlManager::Score, c.points);
    EXPECT_FALSE(world().Find("Flag")->transform().GetChild(0)->gameObject().activeSelf()) << "the cloth is down";
    EXPECT_TRUE(control().isToRight);
    EXPECT_FLOAT_EQ(control().WalkSpeed, 0.5f);
  }
  // On his own he reaches the castle, and the next level follows three seconds later.
  ASSERT_TRUE(RunUntil([&] { return !control().isToRight; }, 10));
  EXPECT_EQ(world().sceneName(), HeroTestLevel::kScene);
  Run(3.1f);
  EXPECT_EQ(world().sceneName(), "2");
  EXPECT_EQ(ControlManager::GetLevel(2), 1) << "unlocked";
}

TEST_F(LevelEnd, TheCastleSavesSizeAndFireAndTheLastLevelLeadsToTheEndingThenTheFirst) {
  struct Case {
    bool big, fire;
    int savedBig, savedFire;
  };
  // Fire without size is not carried: the small hero arrives without it.
  for (Case c : {Case{false, false, 0, 0}, Case{true, false, 1, 0}, Case{true, true, 1, 1}, Case{false, true, 0, 0}}) {
    SCOPED_TRACE(std::to_string(c.big) + std::to_string(c.fire));
    ControlManager::SetIsStateSmall(0);
    ControlManager::SetIsGun(0);
    Reload();
    if (c.big) life().ZoomBigPlayer();
    life().IsGun = c.fire;
    ControlManager::StartPostPlayer = {1, 1, 0};
    level().NumSCENE = 48;
    Touch(HeroTestLevel::kCastleX / kTile, 0.2f);
    EXPECT_EQ(ControlManager::GetIsStateSmall(), c.savedBig);
    EXPECT_EQ(ControlManager::GetIsGun(), c.savedFire);
    EXPECT_EQ(ControlManager::StartPostPlayer.x, ControlManager::kNoCheckpoint.x);
    Run(2.9f);
    EXPECT_EQ(world().sceneName(), HeroTestLevel::kScene);
    Run(0.2f);
    EXPECT_EQ(world().sceneName(), Common::kEndingScene);
  }
  // The credits roll by themselves, then the game starts over.
  auto* credits = world().FindObjectOfType<EndingCredits>();
  ASSERT_NE(credits, nullptr);
  Run(credits->rollLength / EndingCredits::kRollSpeed + EndingCredits::kHoldSeconds + 0.5f);
  EXPECT_EQ(world().sceneName(), "1");
}

// A won level shows its tally and keeps the best of each part as the level's record.
TEST_F(LevelEnd, TheCastleShowsTheTallyAndKeepsTheLevelsRecords) {
  struct Run {
    float timeLeft;
    int coins, score;
    bool newTime, newCoins, newScore;
    int bestCentiseconds, bestCoins, bestScore;
  };
  const Run runs[] = {
      {383.0f, 5, 900, true, true, true, 2000, 5, 900},    // the first win sets every record
      {373.0f, 7, 500, false, true, false, 2000, 7, 900},  // slower, richer, lower
      {393.5f, 2, 1200, true, false, true, 950, 7, 1200},
  };
  for (const Run& r : runs) {
    SCOPED_TRACE(r.timeLeft);
    Reload();
    auto* tally = world().FindObjectOfType<LevelTally>(true);
    ASSERT_NE(tally, nullptr);
    EXPECT_FALSE(tally->shown());
    control().timeLeft = r.timeLeft;
    level().coinsThisLevel = r.coins;
    level().secretsThisLevel = 1;
    tally->secretsTotal = 2;
    ControlManager::Score = r.score;
    Touch(HeroTestLevel::kCastleX / kTile, 0.2f);
    ASSERT_TRUE(tally->shown());
    EXPECT_EQ(tally->lbTitle->text(), ControlManager::MapName(level().NumSCENE) + " CLEAR!");
    // The touch itself takes a frame of the clock.
    const std::string took = LevelTally::TimeText(static_cast<int>((403.0f - r.timeLeft) * 100));
    EXPECT_EQ(tally->lbTime->text().substr(0, 5), took.substr(0, 5));
    EXPECT_EQ(tally->lbSecrets->text(), "1 / 2");
    EXPECT_EQ(tally->newTime->activeSelf(), r.newTime);
    EXPECT_EQ(tally->newCoins->activeSelf(), r.newCoins);
    EXPECT_EQ(tally->newScore->activeSelf(), r.newScore);
    const LevelRecords::Best best = LevelRecords::Get(level().NumSCENE);
    EXPECT_NEAR(best.centiseconds, r.bestCentiseconds, 2);
    EXPECT_EQ(best.coins, r.bestCoins);
    EXPECT_EQ(best.score, r.bestScore);
  }
  EXPECT_EQ(LevelTally::TimeText(8345), "1:23.45");
}

// What the last level end saved is what the next level's hero starts with.
TEST_F(LevelEnd, ALevelStartGivesTheHeroTheSavedSizeAndFire) {
  struct Case {
    int savedBig, savedFire;
    bool small, fire;
  };
  for (Case c : {Case{0, 0, true, false}, Case{1, 0, false, false}, Case{1, 1, false, true}}) {
    SCOPED_TRACE(c.savedBig * 10 + c.savedFire);
    ControlManager::SetIsStateSmall(c.savedBig);
    ControlManager::SetIsGun(c.savedFire);
    Reload();
    Run(0.1f);
    EXPECT_EQ(life().stateIsSmall, c.small);
    EXPECT_EQ(life().IsGun, c.fire);
    EXPECT_EQ(hero().GetComponent<Animator>()->controller() == control().animsuper, c.fire);
  }
}

TEST_F(LevelEnd, PipesTakeHeroAndCameraToTheListedPlacesAndGiveBackColliderAndControls) {
  ControlManager& cm = level();
  control().SitDownEnter();
  EXPECT_FALSE(control().isShitdowning) << "away from a marker the down control does nothing";

  Place(HeroTestLevel::kDownPipeX + 0.3f * kTile, 2.5f * kTile);
  ASSERT_TRUE(control().isSitDown);
  ASSERT_TRUE(Controls());
  Key(SDLK_DOWN, true);  // held all the way down: the ride starts once
  Frame();
  Frame();
  EXPECT_TRUE(control().isShitdowning);
  EXPECT_FALSE(kit().enabled());
  EXPECT_TRUE(body().isKinematic());
  EXPECT_FALSE(Controls());
  EXPECT_NEAR(At().x, world().Find("FlagPointInput")->transform().position().x, 1e-5f) << "centred on the pipe";
  ASSERT_TRUE(RunUntil([&] { return !control().isShitdowning; }, 2.6f));
  Key(SDLK_DOWN, false);
  EXPECT_EQ(hero().transform().localPosition(), cm.ListFlagPointInput[0]);
  EXPECT_EQ(camera().localPosition(), cm.ListpostFlagCamera[0]);
  EXPECT_TRUE(kit().enabled());
  EXPECT_FALSE(body().isKinematic());
  EXPECT_TRUE(Controls());
  EXPECT_FALSE(Following()) << "the camera stays on the room";
  Run(0.6f);
  EXPECT_TRUE(control().IsGrounded()) << "he lands in the room";

  // Out through the room's side pipe.
  Place(HeroTestLevel::kBasementExitX);
  ASSERT_TRUE(control().isOutput);
  control().SitDownEnter();
  EXPECT_TRUE(control().isShitdowning);
  ASSERT_TRUE(RunUntil([&] { return !control().isShitdowning; }, 2.6f));
  EXPECT_EQ(hero().transform().localPosition(), cm.ListFlagPointOutput[0]);
  // The camera is put there and follows from there on.
  EXPECT_TRUE(Following());
  EXPECT_NEAR(camera().localPosition().x, cm.ListpostFlagCameraOut[0].x, 0.2f);
  EXPECT_NEAR(camera().localPosition().y, cm.ListpostFlagCameraOut[0].y, 0.2f);
  EXPECT_TRUE(kit().enabled());
  EXPECT_TRUE(Controls());
  Run(0.5f);
  EXPECT_TRUE(control().IsGrounded());
  EXPECT_FALSE(control().isOutput);
}

TEST_F(LevelEnd, TheWaterPipeSwitchesWaterOnAndTheSidePipeOffAgain) {
  SmartPlatformController& c = control();
  life().ZoomBigPlayer();
  life().ApplyAnimationSet(c.animsuper);
  life().IsGun = true;
  Place(HeroTestLevel::kWaterPipeX + 0.3f * kTile, 3.5f * kTile);
  ASSERT_TRUE(c.isSitDown);
  ASSERT_TRUE(life().isToMapWater);
  c.SitDownEnter();
  ASSERT_TRUE(RunUntil([&] { return !c.isShitdowning; }, 2.6f));
  EXPECT_TRUE(life().IsMapWater);
  EXPECT_FALSE(life().isToMapWater);
  EXPECT_TRUE(c.IsSwimming());
  EXPECT_FLOAT_EQ(body().gravityScale(), 0.2f);
  EXPECT_FLOAT_EQ(c.WalkSpeed, c.SwimmingWalkSpeed);
  EXPECT_TRUE(life().layerWater->activeSelf());
  EXPECT_EQ(hero().GetComponent<Animator>()->controller(), c.animSuperWater);
  EXPECT_TRUE(Following());

  // The head sensor is a box of the hero too: it going does not take him out of the water.
  life().ShowBoxCheckTop();
  Run(0.1f);
  life().HidenBoxCheckTop();
  Run(0.1f);
  EXPECT_TRUE(c.IsSwimming());

  // Swimming: fire never arms the run and the pace is half the swimming limit.
  Run(1.5f);
  c.ToRightEnter();
  c.ToGunEnter();
  Run(0.5f);
  EXPECT_FALSE(c.ischecks);
  EXPECT_FLOAT_EQ(c.m_walkVeloc.x, c.SwimmingWalkSpeed * 0.5f);
  c.ResetSpeed();
  Run(0.8f);
  EXPECT_FLOAT_EQ(c.WalkSpeed, c.SwimmingWalkSpeed) << "a release keeps the swimming limit";
  c.ToRightExit();

  // Holding the jump control swims up: a new jump every frame, the stroke's sound played out, not
  // restarted every frame.
  Place(HeroTestLevel::kWaterRoomX);
  AudioRecorder& sound = *world().Service<AudioMixer>().recorder();
  const int strokes = sound.CountPlays("swim");
  const float y0 = At().y;
  c.JumpEnter();
  Run(0.3f);
  c.JumpExit();
  EXPECT_GT(At().y, y0 + kTile);
  EXPECT_LE(sound.CountPlays("swim") - strokes, 2) << sound.Describe();

  Place(HeroTestLevel::kWaterExitX);
  ASSERT_TRUE(c.isOutput);
  ASSERT_EQ(c.numInputOutput, 1);
  c.SitDownEnter();
  ASSERT_TRUE(RunUntil([&] { return !c.isShitdowning; }, 2.6f));
  EXPECT_EQ(hero().transform().localPosition(), level().ListFlagPointOutput[1]);
  EXPECT_FALSE(life().IsMapWater);
  EXPECT_FALSE(c.IsSwimming());
  EXPECT_FLOAT_EQ(body().gravityScale(), 1);
  EXPECT_FLOAT_EQ(c.WalkSpeed, c.SpeedWalkDefaul);
  EXPECT_FALSE(life().layerWater->activeSelf());
  EXPECT_EQ(hero().GetComponent<Animator>()->controller(), c.animsuper);
}

TEST_F(LevelEnd, AFallIntoThePitEndsInTheGameOverForm) {
  Place(15 * kTile, 1 * kTile);
  ASSERT_TRUE(RunUntil([&] { return life().isDie; }, 2));
  EXPECT_FALSE(Following());
  EXPECT_FALSE(level().FormControl->activeSelf());
  Run(2.1f);
  EXPECT_TRUE(level().FormGameOver->activeInHierarchy());
}
}  // namespace

namespace {
TEST_F(LevelEnd, WithTheAssistAPitSetsTheHeroBackWhereHeLastStood) {
  AssistOptions::SetSafePits(true);
  const int hearts = ControlManager::GetHeart();
  // He walks off the pit's edge and drops in.
  Place(HeroTestLevel::kPitLeftEdge - 1.5f * kTile);
  control().ToRightEnter();
  ASSERT_TRUE(RunUntil([&] { return !control().IsGrounded(); }, 2));
  control().ToRightExit();
  Run(2.5f);
  EXPECT_FALSE(life().isDie);
  EXPECT_TRUE(Following());
  EXPECT_FALSE(level().FormGameOver->activeInHierarchy());
  EXPECT_TRUE(control().IsGrounded());
  const Vector3 at = hero().transform().position();
  EXPECT_LT(at.x, HeroTestLevel::kPitLeftEdge + kTile / 2) << "on the edge he last stood on";
  EXPECT_GT(at.x, HeroTestLevel::kPitLeftEdge - 1.5f * kTile);
  EXPECT_NEAR(at.y, 0, 0.01f);
  EXPECT_EQ(ControlManager::GetHeart(), hearts);
}
}  // namespace
