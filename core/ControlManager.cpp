/*
 * Runs a level from intro to exit and stores the player's progress. Start fills the display,
 * places the hero at a checkpoint if there is one and begins the timed intro; once the curtain is
 * open, IntroEnded hands over control. From then on the forms drive the flow: pause and shop stop
 * world time, going back to play restarts it and hands out stocked items, and game over takes a
 * heart before the level is loaded again or quit. Counters go through static accessors to the
 * settings store, while score, checkpoint and mutes are statics that survive a scene load.
 */
#include "core/ControlManager.h"

#include <string>

#include "core/AssistOptions.h"
#include "core/AudioControler.h"
#include "core/BrickBurst.h"
#include "core/Common.h"
#include "core/EncryptManager.h"
#include "core/HeldWalker.h"
#include "core/LevelBackdrop.h"
#include "core/LevelShop.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Saturate.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Translate.h"

// ---- Saved progress ----

namespace {
SettingsStore& Store() { return SettingsStore::Current(); }

std::string LevelKey(int level) { return DECODED("LevelOpen") + std::to_string(level); }
}  // namespace

int ControlManager::GetCoin() { return Store().GetInt(DECODED("CoinTotal"), 0); }
void ControlManager::SetCoin(int coinup) { Store().SetInt(DECODED("CoinTotal"), CounterAdd(GetCoin(), coinup)); }

int ControlManager::GetHeart() { return Store().GetInt(DECODED("HeartCount"), 3); }
void ControlManager::SetHeart(int _heart) {
  // Zero is a valid count and the restart comes only below it: 1 heart and -1 stores 0, then
  // another -1 stores the starting hearts, 3 or 5.
  int n = SaturatingAdd(GetHeart(), _heart);
  Store().SetInt(DECODED("HeartCount"), n < 0 ? AssistOptions::StartingHearts() : n);
}
void ControlManager::ResetHeart() {
  Score = 0;
  Store().SetInt(DECODED("HeartCount"), AssistOptions::StartingHearts());
}

// Only level 1 defaults to open, so a fresh save has a level to play.
int ControlManager::GetLevel(int level) { return Store().GetInt(LevelKey(level), level == 1 ? 1 : 0); }
void ControlManager::SetUnlookLevel(int level) { Store().SetInt(LevelKey(level), 1); }

int ControlManager::GetHightLeveL() { return Store().GetInt(DECODED("HighLevel"), 1); }
void ControlManager::SetHightLeveL(int value) { Store().SetInt(DECODED("HighLevel"), value); }
int ControlManager::GetHightScore() { return Store().GetInt(DECODED("HighScore"), 0); }
void ControlManager::SetHightScore(int score) { Store().SetInt(DECODED("HighScore"), score); }

// These setters replace the stored value, unlike SetCoin and SetHeart, which add to it.
// HandOutStock relies on that when it writes 0.
int ControlManager::GetStar() { return Store().GetInt(DECODED("StockStar"), 0); }
void ControlManager::SetStar(int value) { Store().SetInt(DECODED("StockStar"), value); }
int ControlManager::GetFlower() { return Store().GetInt(DECODED("StockFlower"), 0); }
void ControlManager::SetFlower(int value) { Store().SetInt(DECODED("StockFlower"), value); }
int ControlManager::GetRedMushroom() { return Store().GetInt(DECODED("StockRedMushroom"), 0); }
void ControlManager::SetRedMushroom(int value) { Store().SetInt(DECODED("StockRedMushroom"), value); }
int ControlManager::GetX2() { return Store().GetInt(DECODED("CoinDoubler"), 0); }
void ControlManager::SetX2(int value) { Store().SetInt(DECODED("CoinDoubler"), value); }
int ControlManager::GetIsGun() { return Store().GetInt(DECODED("CarryFire"), 0); }
void ControlManager::SetIsGun(int value) { Store().SetInt(DECODED("CarryFire"), value); }
int ControlManager::GetIsStateSmall() { return Store().GetInt(DECODED("CarryBig"), 0); }
void ControlManager::SetIsStateSmall(int value) { Store().SetInt(DECODED("CarryBig"), value); }

int ControlManager::GetKillEnemy() { return Store().GetInt(DECODED("EnemiesDefeated"), 0); }
void ControlManager::SetKillEnemy() { Store().SetInt(DECODED("EnemiesDefeated"), CounterAdd(GetKillEnemy(), 1)); }
int ControlManager::GetKillBoss() { return Store().GetInt(DECODED("BossesDefeated"), 0); }
void ControlManager::SetKillBoss() { Store().SetInt(DECODED("BossesDefeated"), CounterAdd(GetKillBoss(), 1)); }
int ControlManager::GetBoxHiden() { return Store().GetInt(DECODED("HiddenBlocksFound"), 0); }
void ControlManager::SetBoxHident() { Store().SetInt(DECODED("HiddenBlocksFound"), CounterAdd(GetBoxHiden(), 1)); }

int ControlManager::GetFakeGame() { return Store().GetInt("GAMEFAKE", 1); }
void ControlManager::SetFakeGame(int _value) { Store().SetInt("GAMEFAKE", _value); }

float ControlManager::GetSavedVolumeMusic() { return Store().GetFloat(DECODED("VolumeMusic"), 0.5f); }
float ControlManager::GetSavedVolumeSound() { return Store().GetFloat(DECODED("VolumeSound"), 0.5f); }
// The mute is checked at each read, so lifting it brings the saved value back with nothing to
// restore.
float ControlManager::GetVolumeMusic() { return s_muteMusic ? 0.0f : GetSavedVolumeMusic(); }
float ControlManager::GetVolumeSound() { return s_muteSound ? 0.0f : GetSavedVolumeSound(); }
void ControlManager::SetVolumeMusic(float _volume) { Store().SetFloat(DECODED("VolumeMusic"), _volume); }
void ControlManager::SetVolumeSound(float _volume) { Store().SetFloat(DECODED("VolumeSound"), _volume); }

std::string ControlManager::LevelSelectionScene() { return DECODED("LevelSelect"); }
std::string ControlManager::MapName(int level) { return std::string(_("LEVEL")) + " " + std::to_string(level); }

// ---- The level ----

namespace {
// This helper and the ones below accept an empty reference and do nothing, so a scene may lack a
// label or a form.
void SetText(const Ref<Label>& label, const std::string& text) {
  if (Label* l = label.get()) l->SetText(text);
}
void Show(const Ref<GameObject>& object, bool on) {
  if (GameObject* g = object.get()) g->SetActive(on);
}
bool Shown(const Ref<GameObject>& object) {
  GameObject* g = object.get();
  return g && g->activeInHierarchy();
}
AudioControler* Sound() { return AudioControler::Instance(); }
// A null clip leaves the current music playing.
void PlayMusic(const AudioClip* clip) {
  if (!clip) return;
  if (AudioControler* sound = Sound()) sound->PlayAudioBG(clip);
}
AudioSource* MusicSource() {
  AudioControler* sound = Sound();
  return sound ? sound->audioBG.get() : nullptr;
}

// The curtain's panels, in layout units from the middle of the screen (y grows downward there, so
// the top panel rises towards negative y).
constexpr Vector3 kTopPanelClosed{0, -180, 0}, kTopPanelOpen{0, -560, 0};
// Each panel travels 380 units: the top from -180 to -560, the bottom from 180 to 560.
constexpr Vector3 kBottomPanelClosed{0, 180, 0}, kBottomPanelOpen{0, 560, 0};
constexpr float kCurtainSeconds = 2.0f;
constexpr float kCameraDepth = -1254.54f;
constexpr float kBackdropLead = 800.0f;
}  // namespace

void ControlManager::Start() {
  // The intro is silent; the mute keeps the saved volumes as the player left them.
  SetMuteMusic(true);
  // Both mutes are lifted in IntroEnded, so every way through the intro has to end there.
  SetMuteSound(true);

  // Must come before the intro and the forms, which reach the hero through _eventPlayer. It stays
  // empty if the object has no hero component, and its users check for that.
  if (tranPlayer) _eventPlayer = tranPlayer->gameObject().GetComponent<LevelHero>();
  NameMap = MapName(NumSCENE);
  counteffBrick = 0;
  Show(btWatchGold, true);

  SetText(lbCoin, std::to_string(GetCoin()));
  SetText(lbScore, std::to_string(Score));
  SetText(lbheart, std::to_string(GetHeart()));
  SetText(lbheratScreen, DECODED("x ") + std::to_string(GetHeart()));
  SetText(lbShop, std::to_string(GetCoin()));
  SetText(lbnamemap, NameMap);
  SetText(lbNameMapOver, NameMap);

  // With kNoCheckpoint x is -319, so the hero stays where the scene put it. Otherwise the hero
  // moves first, because the camera, clouds and backdrop are placed from its position.
  if (StartPostPlayer.x >= 0 && tranPlayer) {
    tranPlayer->setLocalPosition(StartPostPlayer);
    if (_Camera) {
      // Off and on again, so that its follow starts afresh from the new place.
      _Camera->gameObject().SetActive(false);
      _Camera->setLocalPosition({HeroBeside(*_Camera).x, 0, kCameraDepth});
      _Camera->gameObject().SetActive(true);
    }
    if (groupcloud) {
      const Vector3 hero = HeroBeside(*groupcloud);
      groupcloud->setLocalPosition({hero.x, hero.y, 0});
    }
    ShowGroupPoint();
  }

  // The reward may arrive after this level is gone, so the callback captures a Ref and looks the
  // controller up again.
  if (ads)
    ads->SetGoldReceiver(this, [self = Ref<ControlManager>(this)] {
      if (ControlManager* level = self.get()) level->BonusGoldWithReward();
    });
  StartSequence(IntroSequence());
}

Sequence ControlManager::IntroSequence() {
  // Control comes about 4 seconds after Start: 1 before the hero loads its values, 1 more before
  // the curtain moves and 2 while the panels part.
  co_await Wait(1.0f);
  if (LevelHero* hero = _eventPlayer.get()) hero->LoadValuePlayer();
  co_await Wait(1.0f);
  OpenCurtain();
}

void ControlManager::OpenCurtain() {
  GameObject* curtain = StartGame.get();
  // Without all three children the curtain is skipped, but IntroEnded must still run, or the
  // controls would stay hidden and the sound muted.
  if (!curtain || curtain->transform().childCount() < 3) {
    Log::Error(DECODED("ControlManager: the intro curtain needs its two panels and cover"));
    IntroEnded();
    return;
  }
  Transform& t = curtain->transform();
  t.GetChild(2)->gameObject().SetActive(false);
  GameObject& top = t.GetChild(0)->gameObject();
  GameObject& bottom = t.GetChild(1)->gameObject();
  top.transform().setLocalPosition(kTopPanelClosed);
  bottom.transform().setLocalPosition(kBottomPanelClosed);
  Ref<ControlManager> self(this);
  // Only the top panel reports its end. Both tweens last equally long, and a second callback would
  // run IntroEnded twice.
  world().tweens().LocalPosition(top, kTopPanelOpen, kCurtainSeconds, {.onFinished = [self] {
                                   if (ControlManager* level = self.get()) level->IntroEnded();
                                 }});
  world().tweens().LocalPosition(bottom, kBottomPanelOpen, kCurtainSeconds);
}

void ControlManager::IntroEnded() {
  Show(FormControl, true);
  Show(StartGame, false);
  if (audioJummp)
    if (AudioControler* sound = Sound()) sound->auJump = audioJummp;
  for (const Ref<GameObject>& enemy : ListTrundlessStart)
    if (GameObject* g = enemy.get())
      if (HeldWalker* walker = g->GetComponent<HeldWalker>()) walker->StartWalking();
  SetButtonsLive(true);
  // The mutes go off before the music starts, because a play reads the volume at that moment and
  // would otherwise begin at 0.
  SetMuteMusic(false);
  SetMuteSound(false);
  PlayAudiobg();
}

bool ControlManager::IsPlaying() const {
  Button* pause = btnPause.get();
  return Shown(FormControl) && pause && pause->interactable() && world().timeScale() > 0;
}

// IsPlaying reads the pause button's state, so this switch also decides whether the level counts
// as being played.
void ControlManager::SetButtonsLive(bool live) {
  if (Button* b = btnPause.get()) b->SetInteractable(live);
  if (Button* b = btnshop.get()) b->SetInteractable(live);
}

// ---- Counters and labels ----

void ControlManager::UpScore(int _score) {
  Score = CounterAdd(Score, _score);
  SetText(lbScore, std::to_string(Score));
}

void ControlManager::Showlbscore(int EatScore, Vector3 trans) {
  UpScore(EatScore);
  if (LevelHero* hero = _eventPlayer.get()) hero->Showlbscore(std::to_string(EatScore), trans);
}

// The position is ignored: the points are counted without a pop-up.
void ControlManager::ShowlbscoreInWater(int EatScore, Vector3) { UpScore(EatScore); }

void ControlManager::UpCoin(int coin) {
  // The doubler pays twice what is earned; spending takes exactly the price.
  const int paid = coin > 0 && GetX2() > 0 ? SaturatingAdd(coin, coin) : coin;
  // Only income enters the tally. With the doubler, 5 coins are paid and tallied as 10; a price of
  // 50 comes in as -50, is not doubled and leaves the tally alone.
  if (paid > 0) coinsThisLevel = SaturatingAdd(coinsThisLevel, paid);
  SetCoin(paid);
  ShowCoins();
}

void ControlManager::ShowCoins() {
  const std::string total = std::to_string(GetCoin());
  SetText(lbCoin, total);
  SetText(lbShop, total);
}

void ControlManager::UpHeart(int _heart) {
  SetHeart(_heart);
  SetText(lbheart, std::to_string(GetHeart()));
}

// ---- Level progress ----

void ControlManager::UnLookLeverNext() {
  const int next = NumSCENE + 1;
  // Logged before the limit check, so a win on the last level, 48, is reported although it unlocks
  // nothing.
  if (ads) ads->LogEvent("LevelWin" + std::to_string(NumSCENE));
  if (next > Common::kLastLevel) return;  // the last level leads back to the first, which is always open
  SetUnlookLevel(next);
  // The highest level only rises here: winning level 2 again when 9 is reached leaves 9.
  if (GetHightLeveL() < next) SetHightLeveL(next);
}

// ---- Items, effects, backdrop and music ----

void ControlManager::CreatItemShop(GameObject* item) {
  if (!item) return;
  // The clone becomes a child of the controller and is switched on only after it has been scaled
  // and placed. Its place is set in world units, 0.6 above the hero's position.
  GameObject* made = world().Clone(*item, &transform());
  if (!made) return;
  made->transform().setLocalScale({1, 1, 1});
  if (tranPlayer) {
    const Vector3 hero = tranPlayer->position();
    made->transform().setPosition({hero.x, hero.y + 0.6f, 0});
  }
  made->SetActive(true);
}

// Takes no arguments so that HandOutStock can start it by name through Invoke. A rename must also
// change that text and the BL_OPERATIONS entry.
void ControlManager::CreatFlower() { CreatItemShop(preFlower.get()); }

void ControlManager::ShowEffBoxBrick(Vector3 _position) {
  if (listeffBrick.empty()) {
    Log::Error(DECODED("ControlManager: no brick effects in the pool"));
    return;
  }
  // The index is a public field, so a value outside the list goes back to 0 before it is used.
  if (counteffBrick < 0 || counteffBrick >= static_cast<int>(listeffBrick.size())) counteffBrick = 0;
  if (GameObject* effect = listeffBrick[static_cast<size_t>(counteffBrick)].get()) {
    effect->transform().setPosition(_position);
    if (BrickBurst* burst = effect->GetComponent<BrickBurst>()) burst->StartBroken();
  }
  // Effects are used in turn: with 3 of them the order is 0, 1, 2, 0, so a fourth brick takes the
  // first effect again. An empty slot is passed over without an effect.
  counteffBrick = (counteffBrick + 1) % static_cast<int>(listeffBrick.size());
}

void ControlManager::SetBg() {
  // Each flag works once. If both are set, day wins and night waits for the next call. Night
  // changes the picture and leaves the music alone.
  if (isSettoDayTime) {
    isSettoDayTime = false;
    if (SpriteRenderer* bg = spBackground.get()) bg->sprite = spdaytime;
    PlayMusic(audioinDay);
  } else if (isSettoNightTime) {
    isSettoNightTime = false;
    if (SpriteRenderer* bg = spBackground.get()) bg->sprite = spnighttime;
  }
}

void ControlManager::SetBgPlantToWater() {
  if (spwater)
    if (SpriteRenderer* bg = spBackground.get()) bg->sprite = spwater;
  PlayMusic(audioWater);
}

void ControlManager::PlayAudiobg() { PlayMusic(audioBg); }
void ControlManager::PlayAudiobgEatStar() { PlayMusic(audioBGEatStar); }

// Callers must check tranPlayer first, since it is used here without a test. The result suits
// setLocalPosition, which works in the parent's space; an object without a parent takes the world
// position unchanged.
Vector3 ControlManager::HeroBeside(const Transform& other) const {
  const Vector3 hero = tranPlayer->position();
  return other.parent() ? other.parent()->InverseTransformPoint(hero) : hero;
}

void ControlManager::ShowGroupPoint() {
  if (!tranBackground || !tranPlayer) return;
  const Vector3 hero = HeroBeside(*tranBackground);
  // The backdrop is placed 800 units to the left of the hero: a hero at 1000 puts it at 200.
  // ResetDefaul comes after the move, so it starts from the new place.
  tranBackground->setLocalPosition({hero.x - kBackdropLead, hero.y, 0});
  if (LevelBackdrop* backdrop = tranBackground->gameObject().GetComponent<LevelBackdrop>()) backdrop->ResetDefaul();
}

// ---- Underground areas ----

namespace {
void Restart(const std::vector<Ref<GameObject>>& list) {
  for (const Ref<GameObject>& entry : list)
    if (GameObject* g = entry.get()) {
      // Switching off first gives an object that is already active a fresh activation too;
      // switching on alone would change nothing for it.
      g->SetActive(false);
      g->SetActive(true);
    }
}
}  // namespace

void ControlManager::CheckListEnemyBasementInput() {
  for (const Ref<GameObject>& entry : ListEnemyBasementInput) Show(entry, false);
}
// The leading :: picks the list helper above. Without it the name would mean the member Restart,
// which reloads the level.
void ControlManager::CheckListEnemyBasementOut() { ::Restart(ListEnemyBasementOut); }
void ControlManager::CheckListEnemyPlaneOut() { ::Restart(ListEnemyPlaneOut); }

// ---- Forms and flow ----

void ControlManager::PauseClick() {
  // The source is turned down directly and no mute flag is set, so Resume brings the music back by
  // setting its volume alone.
  if (AudioSource* music = MusicSource()) music->setVolume(0);
  world().setTimeScale(0);
  Show(FormControl, false);
  Show(FormPause, true);
  SetButtonsLive(false);
  if (ads) ads->ShowInterstitial();
}

void ControlManager::Resume() {
  if (AudioSource* music = MusicSource()) music->setVolume(RememberedMusic());
  SetButtonsLive(true);
  world().setTimeScale(1);
  Show(FormPause, false);
  Show(FormControl, true);
  // Stock gained in a shop opened from the pause form is handed out here, because BackFormPause
  // only returns to the pause form in that case.
  HandOutStock(false);
}

float ControlManager::RememberedMusic() {
  // A level started without level selection has nothing remembered: the saved setting stands in.
  return volummusic.OrElse(GetSavedVolumeMusic());
}

// Turns each stocked kind into one item at the hero, whatever its count, then clears it so that
// the next resume does not give it again.
void ControlManager::HandOutStock(bool flowerLater) {
  if (GetRedMushroom() > 0) {
    CreatItemShop(PreRedmushroom.get());
    SetRedMushroom(0);
  }
  if (GetFlower() > 0) {
    // The hero is told to grow before the flower is made. On the way back from the shop,
    // flowerLater puts 0.2 seconds between the two.
    if (tranPlayer)
      if (LevelHero* hero = tranPlayer->gameObject().GetComponent<LevelHero>()) hero->ZoomBigPlayer();
    if (flowerLater) Invoke(DECODED("CreatFlower"), 0.2f);
    else CreatItemShop(preFlower.get());
    SetFlower(0);
  }
  if (GetStar() > 0) {
    CreatItemShop(PreStar.get());
    SetStar(0);
  }
}

// Callers run this before they show the form, so the shop already fits the hero when it appears.
// Without a hero it is told small, no fire and no star.
void ControlManager::OfferShop() {
  LevelShop* shop = nullptr;
  if (GameObject* form = FormShop.get()) shop = form->GetComponentInChildren<LevelShop>(true);
  if (!shop) return;
  LevelHero* hero = _eventPlayer.get();
  shop->StateShop(hero ? hero->IsSmall() : true, hero ? hero->HasFire() : false, hero ? hero->HasStar() : false);
}

void ControlManager::ClickToshop() {
  if (ads) ads->LogEvent("CLickItem_Shop");
  world().setTimeScale(0);
  Show(FormControl, false);
  OfferShop();
  Show(FormShop, true);
  // Remembers the way in for BackFormPause: 1 is from the display and leads back to play, 2 is
  // from the pause form and leads back to that form.
  isClickToShop = 1;
  SetButtonsLive(false);
  if (ads) ads->ShowInterstitial();
}

void ControlManager::ShowFormShop() {
  Show(FormPause, false);
  isClickToShop = 2;
  OfferShop();
  Show(FormShop, true);
}

void ControlManager::BackFormPause() {
  if (isClickToShop == 2) {
    Show(FormShop, false);
    Show(FormPause, true);
  } else if (isClickToShop == 1) {
    SetButtonsLive(true);
    world().setTimeScale(1);
    Show(FormShop, false);
    Show(FormControl, true);
    HandOutStock(true);
  }
}

void ControlManager::ShowVideoGold() {
  if (ads) {
    ads->LogEvent("RewardOnScreenShop");
    ads->ShowGoldVideo();
  }
  // The button goes even without an ad service and is shown again by the next Start.
  Show(btWatchGold, false);
}

void ControlManager::BonusGoldWithReward() {
  // SetCoin adds, so this is 100 on top of the total. It bypasses UpCoin, so the doubler does not
  // apply and coinsThisLevel stays as it was.
  SetCoin(100);
  SetText(lbCoin, std::to_string(GetCoin()));
}

void ControlManager::ShowGameOver() {
  if (ads) ads->LogEvent("LevelLose" + std::to_string(NumSCENE));
  SetMuteSound(true);
  if (AudioControler* sound = Sound()) sound->StopAudioBG();
  SetIsStateSmall(0);
  SetIsGun(0);
  Show(FormControl, false);
  // The form is open: the display's pause and shop buttons rest until the next attempt.
  SetButtonsLive(false);
  std::string prefix = DECODED("x ");
  // Written before the heart is taken, so the form first shows the old count and GameOverHearts
  // changes it a second later: x 3 becomes x 2, and x 0 becomes the starting count.
  SetText(lbheartgameover, prefix + std::to_string(GetHeart()));
  UpHeart(-1);
  Show(FormGameOver, true);
  if (ads) ads->ShowInterstitial();
  StartSequence(GameOverHearts(std::move(prefix)));
}

// The prefix is taken by value because the sequence outlives ShowGameOver; a reference would
// dangle after the wait.
Sequence ControlManager::GameOverHearts(std::string prefix) {
  co_await Wait(1.0f);
  SetText(lbheartgameover, prefix + std::to_string(GetHeart()));
}

void ControlManager::LoadLevel() {
  const std::string scene = std::to_string(NumSCENE);
  if (!world().LoadScene(scene)) Log::Error(DECODED("ControlManager: no level scene named ") + scene);
}

// Hearts, score and checkpoint are left alone, so the next Start puts the hero back at the
// checkpoint, if one was set.
void ControlManager::Continue() {
  SetMuteSound(false);
  LoadLevel();
}

void ControlManager::Restart() { Continue(); }

void ControlManager::ResetGame() {
  world().setTimeScale(1);
  LoadLevel();
  ResetHeart();
  SetIsStateSmall(0);
  SetIsGun(0);
}

void ControlManager::QuitGame() {
  SetMuteSound(false);
  SetIsStateSmall(0);
  SetIsGun(0);
  ResetHeart();
  // Quitting also ends the coin doubler, which Continue and ResetGame leave in place.
  SetX2(0);
  // Pause and shop stop world time, so it has to run again before another scene takes over.
  world().setTimeScale(1);
  Score = 0;
  // A checkpoint left set would place the hero at this level's spot in whichever level is chosen
  // next.
  StartPostPlayer = kNoCheckpoint;
  const std::string scene = LevelSelectionScene();
  if (!world().LoadScene(scene)) Log::Error(DECODED("ControlManager: no level-selection scene to go to"));
}
