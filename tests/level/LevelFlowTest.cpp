/*
 * Plays whole passages of a level through taps, focus changes and timed frames: the intro, pause,
 * shop, game over and the ways out of them. Saved values are set before the level starts, because
 * it reads them then, and StartAndPlay() carries a test past the four second intro during which
 * the buttons are inert. Input is still handled while the game clock is stopped, which is how the
 * taps on the pause and shop forms work. A reload replaces the level, so level() has to be asked
 * again and earlier references dropped.
 */
#include <gtest/gtest.h>

#include "ads_remote/AdsManager.h"
#include "core/LevelBackdrop.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/OnScreenControls.h"
#include "front_end/ClickBuyItem.h"
#include "tests/level/LevelHarness.h"

namespace {

using LevelFlow = LevelHarness;

TEST_F(LevelFlow, TheIntroIsSilentAndInertUntilTheCurtainOpensAfterFourSeconds) {
  ControlManager::SetCoin(40);
  ControlManager::Score = 1500;
  Start();
  ControlManager& l = level();
  EXPECT_EQ(Text(l.lbnamemap), "LEVEL 7");
  EXPECT_EQ(Text(l.lbNameMapOver), "LEVEL 7");
  EXPECT_EQ(ControlManager::NameMap, "LEVEL 7");
  EXPECT_EQ(Text(l.lbCoin), "40");
  EXPECT_EQ(Text(l.lbShop), "40");
  EXPECT_EQ(Text(l.lbScore), "1500");
  EXPECT_EQ(Text(l.lbheart), "3");
  EXPECT_EQ(Text(l.lbheratScreen), "x 3");
  EXPECT_EQ(l._eventPlayer.get(), &hero());
  EXPECT_TRUE(Shown(l.StartGame));
  EXPECT_FALSE(Shown(l.FormControl));
  EXPECT_TRUE(Shown(l.btWatchGold));
  // Muted for the intro, without touching what the player saved.
  EXPECT_EQ(ControlManager::GetVolumeSound(), 0.0f);
  EXPECT_EQ(ControlManager::GetVolumeMusic(), 0.0f);
  EXPECT_EQ(ControlManager::GetSavedVolumeSound(), 0.5f);

  Run(1.0f);
  Tap(parts().pause);  // inert: the touch goes through
  Tap(parts().shopButton);
  EXPECT_EQ(world_.timeScale(), 1.0f);
  EXPECT_FALSE(Shown(l.FormPause));
  EXPECT_FALSE(Shown(l.FormShop));
  LoseFocus();  // and losing focus in the intro does not pause either, and owes nothing once it is back
  EXPECT_FALSE(Shown(l.FormPause));
  InputFrame back;
  back.focusGained = true;
  world_.Service<Input>().PlayFrame(back);
  world_.Tick(kFrame);

  // The taps and focus changes ran the clock too: eight frames on top of the first frame, the 1.0
  // s and these 2.6 s.
  Run(2.6f);  // 3.7 s: the panels are parting, the cover is gone
  Transform& curtain = l.StartGame->transform();
  EXPECT_FALSE(curtain.GetChild(2)->gameObject().activeSelf());
  EXPECT_TRUE(Shown(l.StartGame));
  EXPECT_FALSE(l.IsPlaying());
  // The first panel moves down and the second up; the third child is the cover, already switched
  // off.
  EXPECT_LT(curtain.GetChild(0)->localPosition().y, -180.0f);
  EXPECT_GT(curtain.GetChild(1)->localPosition().y, 180.0f);

  // Crosses the four second mark, where the form, the buttons and the sound come back together.
  Run(0.5f);
  EXPECT_FALSE(Shown(l.StartGame));
  EXPECT_TRUE(Shown(l.FormControl));
  EXPECT_TRUE(parts().pause->interactable());
  EXPECT_TRUE(parts().shopButton->interactable());
  EXPECT_TRUE(l.IsPlaying());
  EXPECT_EQ(ControlManager::GetVolumeSound(), 0.5f);
  const AudioEvent* music = record().LastPlay("overworld", "audioBG");
  ASSERT_NE(music, nullptr) << record().Describe();
  EXPECT_FLOAT_EQ(music->volume, 0.5f);
}

TEST_F(LevelFlow, PauseStopsTheGameClockAndTheMusicAndResumeBringsBothBack) {
  StartAndPlay();
  ControlManager& l = level();
  const double before = world_.time().time;
  Tap(parts().pause);
  EXPECT_EQ(world_.timeScale(), 0.0f);
  EXPECT_TRUE(Shown(l.FormPause));
  EXPECT_FALSE(Shown(l.FormControl));
  EXPECT_FALSE(parts().pause->interactable());
  EXPECT_FALSE(parts().shopButton->interactable());
  AudioSource* music = parts().sound->audioBG.get();
  // Pausing silences the playing source and leaves the saved setting at 0.5, so there is a value
  // to return to.
  EXPECT_EQ(music->volume(), 0.0f);
  EXPECT_EQ(ControlManager::GetSavedVolumeMusic(), 0.5f);
  Run(2.0f);
  EXPECT_NEAR(world_.time().time, before + 1.0 / 60, 1e-9);  // only the frame of the tap ran

  // Nothing remembered (the level was started directly): the saved volume comes back.
  Tap(parts().resume);
  EXPECT_EQ(world_.timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(music->volume(), 0.5f);
  EXPECT_TRUE(Shown(l.FormControl));
  EXPECT_FALSE(Shown(l.FormPause));
  EXPECT_TRUE(l.IsPlaying());

  // Chosen from level selection, with star music on: the remembered volume comes back.
  ControlManager::volummusic = 0.3f;
  // Star music replaces the level's own clip, so a resume that restarted the usual music would
  // show in the clip's name. The remembered 0.3 differs from the saved 0.5 to tell which volume
  // was used.
  l.PlayAudiobgEatStar();
  Tap(parts().pause);
  Tap(parts().resume);
  EXPECT_EQ(music->clip()->name(), "star");
  EXPECT_FLOAT_EQ(music->volume(), 0.3f);
}

TEST_F(LevelFlow, LosingFocusDuringPlayOpensThePauseForm) {
  StartAndPlay();
  LoseFocus();
  EXPECT_TRUE(Shown(level().FormPause));
  EXPECT_EQ(world_.timeScale(), 0.0f);
  LoseFocus();  // already paused: stays as it is
  EXPECT_TRUE(Shown(level().FormPause));
  Tap(parts().resume);
  EXPECT_TRUE(level().IsPlaying());
}

TEST_F(LevelFlow, TheShopFromPauseGoesBackToPauseWithTheClockStoppedAndResumeHandsOutTheStock) {
  ControlManager::SetCoin(700);
  StartAndPlay();
  ControlManager& l = level();
  Tap(parts().pause);
  Tap(parts().pauseShop);
  EXPECT_TRUE(Shown(l.FormShop));
  EXPECT_FALSE(Shown(l.FormPause));
  // Records where the shop was opened from: 2 for the pause form, 1 for play. Leaving the shop
  // returns to that place, so the value must last until then.
  EXPECT_EQ(l.isClickToShop, 2);
  EXPECT_EQ(world_.timeScale(), 0.0f);
  // A small hero without fire power is offered both.
  EXPECT_TRUE(parts().buyMushroom->gameObject().activeSelf());
  EXPECT_TRUE(parts().buyFlower->gameObject().activeSelf());

  Tap(parts().buyFlower);
  Tap(parts().buyStar);
  // The flower costs 300 and the star 200, so 700 coins leave 200.
  EXPECT_EQ(ControlManager::GetCoin(), 200);
  EXPECT_EQ(Text(l.lbShop), "200");
  EXPECT_EQ(Text(l.lbCoin), "200");
  EXPECT_FALSE(parts().buyFlower->gameObject().activeSelf());

  Tap(parts().shopBack);
  EXPECT_TRUE(Shown(l.FormPause));
  EXPECT_FALSE(Shown(l.FormShop));
  EXPECT_EQ(world_.timeScale(), 0.0f);
  EXPECT_EQ(l.isClickToShop, 2);
  // Bought there, handed out only when play goes on.
  EXPECT_EQ(CountItems("ShopFlower"), 0);
  EXPECT_EQ(ControlManager::GetFlower(), 1);
  EXPECT_TRUE(hero().stateIsSmall);

  Tap(parts().resume);
  // Resuming grows the small hero and uses up the stock. CountItems looks for active copies under
  // the level controller, so the inactive templates are not counted.
  EXPECT_FALSE(hero().stateIsSmall);
  EXPECT_EQ(CountItems("ShopFlower"), 1);
  EXPECT_EQ(CountItems("ShopStar"), 1);
  EXPECT_EQ(CountItems("ShopMushroom"), 0);
  EXPECT_EQ(ControlManager::GetFlower() + ControlManager::GetStar(), 0);
  GameObject* flower = world_.Find("ShopFlower(Clone)");
  ASSERT_NE(flower, nullptr);
  const Vector3 at = flower->transform().position(), heroAt = l.tranPlayer->position();
  EXPECT_FLOAT_EQ(at.x, heroAt.x);
  // The item appears straight above the hero, 0.6 higher.
  EXPECT_FLOAT_EQ(at.y, heroAt.y + 0.6f);
  EXPECT_EQ(flower->transform().localScale(), Vector3(1, 1, 1));
}

TEST_F(LevelFlow, TheShopFromPlayGrowsTheHeroAtOnceAndBringsTheFlowerAFifthOfASecondLater) {
  ControlManager::SetCoin(300);
  StartAndPlay();
  ControlManager& l = level();
  Tap(parts().shopButton);
  EXPECT_EQ(l.isClickToShop, 1);
  EXPECT_EQ(world_.timeScale(), 0.0f);
  EXPECT_FALSE(Shown(l.FormControl));
  EXPECT_FALSE(parts().pause->interactable());

  Tap(parts().buyFlower);
  EXPECT_EQ(ControlManager::GetCoin(), 0);
  Tap(parts().shopBack);  // the flower waits 0.2 s on the game clock; the tap's own frame is one of them
  EXPECT_EQ(world_.timeScale(), 1.0f);
  EXPECT_TRUE(l.IsPlaying());
  EXPECT_FALSE(hero().stateIsSmall);
  // The stock is taken at once although the item is still to come, so for a fifth of a second the
  // flower is in neither count.
  EXPECT_EQ(ControlManager::GetFlower(), 0);
  EXPECT_EQ(CountItems("ShopFlower"), 0);
  // About 0.12 s have passed after this run, short of the 0.2 s wait; the next run takes it to
  // about 0.27 s.
  Run(0.1f);
  EXPECT_EQ(CountItems("ShopFlower"), 0);
  Run(0.15f);
  EXPECT_EQ(CountItems("ShopFlower"), 1);
}

TEST_F(LevelFlow, GameOverTakesAHeartShowingTheOldCountThenTheNewOneASecondLater) {
  struct Case {
    int hearts;
    const char* first;
    const char* second;
    int left;
  };
  // One heart drops to zero and the level can still be continued. With none left, the loss refills
  // to 3, so the form goes from "x 0" to "x 3".
  for (const Case& c : {Case{1, "x 1", "x 0", 0}, Case{0, "x 0", "x 3", 3}}) {
    SCOPED_TRACE(c.hearts);
    // Hearts are saved and carry over from the previous case. SetHeart adds, so from the full 3 a
    // case of 1 heart needs 1 - 3 = -2.
    ControlManager::ResetHeart();
    ControlManager::SetHeart(c.hearts - 3);
    ControlManager::SetIsStateSmall(1);
    ControlManager::SetIsGun(1);
    StartAndPlay();
    ControlManager& l = level();
    l.ShowGameOver();  // the hero's death sequence ends here
    EXPECT_TRUE(Shown(l.FormGameOver));
    EXPECT_FALSE(Shown(l.FormControl));
    EXPECT_EQ(Text(l.lbheartgameover), c.first);
    // The saved count and the play display change at once; just the label on the game over form
    // lags by a second.
    EXPECT_EQ(Text(l.lbheart), std::to_string(c.left));
    EXPECT_EQ(ControlManager::GetHeart(), c.left);
    EXPECT_EQ(ControlManager::GetIsStateSmall() + ControlManager::GetIsGun(), 0);
    EXPECT_FALSE(parts().sound->audioBG->isPlaying());
    EXPECT_EQ(ControlManager::GetVolumeSound(), 0.0f);
    EXPECT_EQ(world_.timeScale(), 1.0f);  // the clock runs on under the form
    // The two runs add up to 1.05 s and so straddle the second after which the label changes.
    Run(0.9f);
    EXPECT_EQ(Text(l.lbheartgameover), c.first);
    Run(0.15f);
    EXPECT_EQ(Text(l.lbheartgameover), c.second);
  }
}

TEST_F(LevelFlow, ContinueReloadsTheLevelKeepingScoreHeartsAndCheckpointAndTheSavedVolumes) {
  ControlManager::ResetHeart();
  ControlManager::SetHeart(-2);  // 1 heart
  StartAndPlay();
  level().UpScore(800);
  // Set once play has begun, so that the first level starts at its usual place and the reloaded
  // one alone uses the checkpoint.
  ControlManager::StartPostPlayer = {2.5f, -0.4f, 0};
  level().ShowGameOver();
  Run(1.1f);
  const int builds = s_builds;
  Tap(parts().continueButton);
  // The scene is called "7" before and after, so the build count is what proves that it was loaded
  // again, and just once.
  EXPECT_EQ(s_builds, builds + 1);
  EXPECT_EQ(world_.sceneName(), "7");
  ControlManager& fresh = level();
  EXPECT_EQ(Text(fresh.lbheart), "0");
  EXPECT_EQ(Text(fresh.lbScore), "800");
  // The new level starts the hero at the checkpoint.
  EXPECT_EQ(fresh.tranPlayer->localPosition(), Vector3(2.5f, -0.4f, 0));
  // The game-over mute never reached the saved settings, whatever was remembered.
  EXPECT_EQ(ControlManager::GetSavedVolumeSound(), 0.5f);
  EXPECT_EQ(ControlManager::GetSavedVolumeMusic(), 0.5f);
  // The reloaded level plays its intro muted as well, so the sound is checked after the curtain
  // has opened.
  Run(4.2f);
  EXPECT_EQ(ControlManager::GetVolumeSound(), 0.5f);
}

TEST_F(LevelFlow, QuitClearsTheCheckpointTheScoreAndTheRunAndGoesToLevelSelection) {
  ControlManager::SetX2(1);
  ControlManager::SetIsGun(1);
  ControlManager::SetIsStateSmall(1);
  ControlManager::SetHeart(-2);
  StartAndPlay();
  level().UpScore(2000);
  ControlManager::StartPostPlayer = {0, 0.2f, 0};  // x = 0 is a checkpoint too
  Tap(parts().pause);
  Tap(parts().pauseQuit);
  EXPECT_EQ(world_.sceneName(), ControlManager::LevelSelectionScene());
  // Quitting happens with the clock stopped by the pause; it has to run again or the next scene
  // would stand still.
  EXPECT_EQ(world_.timeScale(), 1.0f);
  EXPECT_EQ(ControlManager::Score, 0);
  EXPECT_EQ(ControlManager::StartPostPlayer, ControlManager::kNoCheckpoint);
  EXPECT_EQ(ControlManager::GetHeart(), 3);
  // Adding the three flags checks them together: each was set to 1 above, and the sum is zero once
  // they are cleared.
  EXPECT_EQ(ControlManager::GetX2() + ControlManager::GetIsGun() + ControlManager::GetIsStateSmall(), 0);
  EXPECT_FALSE(ControlManager::IsMuteSound());
}

// A backdrop that counts the level controller's resets.
struct CountedBackdrop : Component, LevelBackdrop {
  int resets = 0;
  void ResetDefaul() override { ++resets; }
};

TEST_F(LevelFlow, ACheckpointMovesHeroCameraCloudsAndBackdropAndNoneLeavesThemAlone) {
  // This scene supplies its own camera, clouds and backdrop. All three start at (7, 7, 7), which
  // no checkpoint here produces, so a move and the lack of one can be told apart.
  SceneRegistry::RegisterScene("CheckpointLevel", 930, [](World& w) {
    GameObject* hero = w.CreateObject("Player");
    hero->transform().setLocalPosition({-1.0f, -0.5f, 0});
    LevelSkeleton::Options o;
    o.hero = &hero->transform();
    ControlManager& l = *LevelSkeleton::Build(w, o).level;
    for (auto [field, name] :
         {std::pair{&l._Camera, "Camera"}, {&l.groupcloud, "Clouds"}, {&l.tranBackground, "Backdrop"}}) {
      *field = &w.CreateObject(name)->transform();
      (*field)->setLocalPosition({7, 7, 7});
    }
    l.tranBackground->gameObject().AddComponent<CountedBackdrop>();
    return true;
  });
  for (bool checkpoint : {false, true}) {
    SCOPED_TRACE(checkpoint);
    // A checkpoint with x = 0 has to count as one; "none" is marked by kNoCheckpoint and not by a
    // zero coordinate.
    ControlManager::StartPostPlayer = checkpoint ? Vector3{0, 0.3f, 0} : ControlManager::kNoCheckpoint;
    ASSERT_TRUE(world_.LoadSceneNow("CheckpointLevel"));
    world_.Tick(kFrame);
    // Looked up in the world because level() refers to the parts kept by the harness's level 7,
    // which this scene does not fill in.
    ControlManager& l = *world_.FindObjectOfType<ControlManager>();
    const int resets = l.tranBackground->gameObject().GetComponent<CountedBackdrop>()->resets;
    if (checkpoint) {
      EXPECT_EQ(l.tranPlayer->localPosition(), Vector3(0, 0.3f, 0));
      // The checkpoint's height of 0.3 goes to the hero, the clouds and the backdrop, while the
      // camera stays at height 0.
      EXPECT_EQ(l._Camera->localPosition(), Vector3(0, 0, -1254.54f));
      EXPECT_EQ(l.groupcloud->localPosition(), Vector3(0, 0.3f, 0));
      EXPECT_EQ(l.tranBackground->localPosition(), Vector3(-800, 0.3f, 0));
      EXPECT_EQ(resets, 1);
    } else {
      EXPECT_EQ(l.tranPlayer->localPosition(), Vector3(-1.0f, -0.5f, 0));
      EXPECT_EQ(l._Camera->localPosition(), Vector3(7, 7, 7));
      EXPECT_EQ(resets, 0);
    }
  }
}

TEST_F(LevelFlow, TheWatchGoldButtonAsksForTheVideoOnceAndTheRewardPaysThisLevel) {
  ControlManager::SetCoin(5);
  StartAndPlay();
  Tap(parts().watchGold);
  // Hiding the button on the first tap keeps the video from being asked for twice.
  EXPECT_FALSE(Shown(level().btWatchGold));
  AdsManager* ads = AdsManager::Instance();
  ASSERT_NE(ads, nullptr);
  EXPECT_EQ(ads->screenShowRewardGold, 3);
  ads->UpdateNewLevel();  // what a finished video does
  // The reward adds 100 to the 5 coins, in the saved balance and on the play display.
  EXPECT_EQ(ControlManager::GetCoin(), 105);
  EXPECT_EQ(Text(level().lbCoin), "105");
  EXPECT_EQ(Text(level().lbShop), "5");  // the shop's label waits for the next purchase
}

// Restart sits between the other two ways out: continue keeps score, hearts and checkpoint, quit
// clears them, and restart clears score and hearts but keeps the checkpoint.
TEST_F(LevelFlow, ResetGameStartsTheLevelAgainWithAFreshScoreAndHearts) {
  ControlManager::SetHeart(-2);
  ControlManager::SetRedMushroom(1);
  StartAndPlay();
  level().UpScore(300);
  ControlManager::StartPostPlayer = {1, 0, 0};
  Tap(parts().pause);
  Tap(parts().restart);
  EXPECT_EQ(world_.sceneName(), "7");
  EXPECT_EQ(world_.timeScale(), 1.0f);
  EXPECT_EQ(ControlManager::Score, 0);
  // One heart was left before the restart, so 3 shows a refill and not a value carried over.
  EXPECT_EQ(ControlManager::GetHeart(), 3);
  // Stock and checkpoint stay.
  EXPECT_EQ(ControlManager::GetRedMushroom(), 1);
  EXPECT_EQ(ControlManager::StartPostPlayer, Vector3(1, 0, 0));
}

}  // namespace
