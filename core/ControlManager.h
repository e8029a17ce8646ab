#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/LevelAds.h"
#include "core/LevelHero.h"
#include "core/MonoSingleton.h"
#include "engine/Operation.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"
#include "engine/Vec.h"

class AudioClip;
class Button;
class GameObject;
class Label;
class SpriteRenderer;
class Transform;
struct Sprite;

// A remembered volume: a plain float to read and write, that also knows whether anyone wrote it
// (a level started straight from the command line never went through level selection).
struct RememberedVolume {
  float value = 0;
  bool set = false;
  RememberedVolume& operator=(float v) {
    value = v;
    set = true;
    return *this;
  }
  operator float() const { return value; }
  float OrElse(float fallback) const { return set ? value : fallback; }
};

// The controller of the level being played: its display, intro curtain, forms and flow, score, coins
// and hearts, backdrops and music, and the lists the pipe rides use. It also holds the saved progress
// every scene reads and writes through static accessors (each one a key of the current settings
// store, written at once) and the process-wide values of the run.
class ControlManager : public MonoSingleton<ControlManager> {
 public:
  // ---- Scene fields (set by the level scene builder) ----

  Ref<GameObject> btWatchGold;
  std::vector<Ref<GameObject>> ListTrundlessStart;  // the walkers (Trundless) held still
  std::vector<Ref<GameObject>> ListEnemyBasementOut;
  std::vector<Ref<GameObject>> ListEnemyBasementInput;
  std::vector<Ref<GameObject>> ListEnemyPlaneOut;
  Ref<GameObject> StartGame;  // child 0 top panel, child 1 bottom panel, child 2 cover
  Ref<GameObject> preFlower, PreStar, PreRedmushroom;
  Transform* tranPlayer = nullptr;
  Transform* _Camera = nullptr;
  Transform* tranBackground = nullptr;
  Transform* groupcloud = nullptr;
  int NumSCENE = 1;
  // What this attempt at the level has earned and found, for its tally.
  int coinsThisLevel = 0;
  int secretsThisLevel = 0;  // hidden blocks found
  int bricksThisLevel = 0;   // bricks broken
  int pipesThisLevel = 0;    // rides down a pipe
  Ref<Button> btnPause, btnshop;
  Ref<GameObject> FormPause, FormControl, FormShop, FormGameOver;
  std::vector<Ref<GameObject>> listeffBrick;  // objects carrying EffBrokenBrick
  Ref<GameObject> GroupBasement;
  Ref<Label> lbCoin, lbScore, lbheart;
  Ref<Label> lbShop;
  Ref<Label> lbheratScreen;
  Ref<Label> lbnamemap, lbNameMapOver;
  Ref<Label> lbheartgameover;
  Ref<Label> lbTime;
  int counteffBrick = 0;
  std::vector<Vector3> ListpostFlagCamera, ListFlagPointInput;
  std::vector<Vector3> ListpostFlagCameraOut, ListFlagPointOutput;
  int isClickToShop = 0;
  Ref<SpriteRenderer> spBackground;  // the backdrop picture
  const Sprite* spdaytime = nullptr;
  const Sprite* spnighttime = nullptr;
  const Sprite* spwater = nullptr;
  bool isSettoNightTime = false, isSettoDayTime = false;
  Ref<LevelHero> _eventPlayer;  // found on tranPlayer at the start
  const AudioClip* audioBg = nullptr;
  const AudioClip* audioWater = nullptr;
  const AudioClip* audioBGEatStar = nullptr;
  const AudioClip* audioinDay = nullptr;
  const AudioClip* audioJummp = nullptr;

  // The ad and analytics services, handed over by the scene builder; none: no ads, no reports.
  std::unique_ptr<LevelAds> ads;

  // ---- Counters and labels ----

  void UpScore(int _score);
  void Showlbscore(int EatScore, Vector3 trans);
  void ShowlbscoreInWater(int EatScore, Vector3 trans);
  void UpCoin(int coin);
  void UpHeart(int _heart);

  // ---- Level progress ----

  void UnLookLeverNext();

  // ---- Items, effects, backdrop and music ----

  void CreatItemShop(GameObject* item);
  void CreatFlower();
  void ShowEffBoxBrick(Vector3 _position);
  void SetBg();
  void SetBgPlantToWater();
  void PlayAudiobg();
  void PlayAudiobgEatStar();
  void ShowGroupPoint();

  // ---- Underground areas ----

  void CheckListEnemyBasementInput();
  void CheckListEnemyBasementOut();
  void CheckListEnemyPlaneOut();

  // ---- Forms and flow (the buttons of the level's forms) ----

  void PauseClick();
  void Resume();
  void ClickToshop();
  void ShowFormShop();
  void BackFormPause();
  void ShowVideoGold();
  void Continue();
  void Restart();
  void ResetGame();
  void QuitGame();
  void ShowGameOver();
  void BonusGoldWithReward();

  // True between the curtain opening and a form or the level's end: the pause button is live.
  bool IsPlaying() const;
  // The music volume the level comes back to after a pause.
  static float RememberedMusic();
  // The name of the level-selection scene, where quitting a level goes.
  static std::string LevelSelectionScene();
  // How a level's name reads on the display ("NameMap").
  static std::string MapName(int level);
  // ---- Saved progress (may be called from any scene, also with no level loaded) ----

  static int GetCoin();
  static void SetCoin(int coinup);  // adds coinup to the saved total

  static int GetHeart();
  static void SetHeart(int _heart);  // adds _heart; below zero starts again (3, or 5 with the assist)
  static void ResetHeart();          // score to 0, hearts to the starting count

  static int GetLevel(int level);  // 1 when unlocked; level 1 is unlocked from the start
  static void SetUnlookLevel(int level);

  static int GetHightLeveL();
  static void SetHightLeveL(int value);
  static int GetHightScore();
  static void SetHightScore(int score);

  static int GetStar();
  static void SetStar(int value);
  static int GetFlower();
  static void SetFlower(int value);
  static int GetRedMushroom();
  static void SetRedMushroom(int value);
  static int GetX2();
  static void SetX2(int value);
  static int GetIsGun();
  static void SetIsGun(int value);
  static int GetIsStateSmall();  // 1 when the hero carries big size
  static void SetIsStateSmall(int value);

  static int GetKillEnemy();
  static void SetKillEnemy();  // adds 1
  static int GetKillBoss();
  static void SetKillBoss();  // adds 1
  static int GetBoxHiden();
  static void SetBoxHident();  // adds 1

  static int GetFakeGame();
  static void SetFakeGame(int _value);

  // Volumes as they are heard: 0 while muted, else the saved setting.
  static float GetVolumeMusic();
  static float GetVolumeSound();
  // The saved settings (what the settings form shows and writes), whatever the mute.
  static float GetSavedVolumeMusic();
  static float GetSavedVolumeSound();
  static void SetVolumeMusic(float _volume);
  static void SetVolumeSound(float _volume);

  // The level-start and game-over mutes silence the volumes for this run only and never touch the
  // saved settings, so a run that ends while muted leaves the player's volumes as they were.
  static void SetMuteMusic(bool muted) { s_muteMusic = muted; }
  static void SetMuteSound(bool muted) { s_muteSound = muted; }
  static bool IsMuteMusic() { return s_muteMusic; }
  static bool IsMuteSound() { return s_muteSound; }

  // ---- Values of the run (process-wide, not saved) ----

  static inline int Score = 0;
  // The checkpoint; a negative x means none.
  static constexpr Vector3 kNoCheckpoint{-319.0f, -235.7894f, -2.0f};
  static inline Vector3 StartPostPlayer = kNoCheckpoint;
  static inline std::string NameMap;
  // Remembered when a level is chosen; the level's unmutes come back to them.
  static inline RememberedVolume volummusic;
  static inline RememberedVolume volumsound;

 protected:
  void Start() override;

  BL_OPERATIONS(ControlManager, BL_OP(ControlManager, CreatFlower))

 private:
  Sequence IntroSequence();
  Sequence GameOverHearts(std::string prefix);
  void OpenCurtain();
  void IntroEnded();
  void HandOutStock(bool flowerLater);
  void OfferShop();
  void SetButtonsLive(bool live);
  void ShowCoins();
  void LoadLevel();
  // The hero's place in the space `other` is placed in: the hero walks in world units while the
  // backdrop and the clouds sit under the level's layout root, so "the hero's x" means the same to both.
  Vector3 HeroBeside(const Transform& other) const;

  static inline bool s_muteMusic = false;
  static inline bool s_muteSound = false;
};
