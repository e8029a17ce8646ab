#include "core/ControlManager.h"

#include <string>

#include "core/EncryptManager.h"
#include "engine/store/SettingsStore.h"

// ---- Saved progress ----

namespace {
SettingsStore& Store() { return SettingsStore::Current(); }

std::string LevelKey(int level) { return DECODED("LevelOpen") + std::to_string(level); }
}  // namespace

int ControlManager::GetCoin() { return Store().GetInt(DECODED("CoinTotal"), 0); }
void ControlManager::SetCoin(int coinup) { Store().SetInt(DECODED("CoinTotal"), GetCoin() + coinup); }

int ControlManager::GetHeart() { return Store().GetInt(DECODED("HeartCount"), 3); }
void ControlManager::SetHeart(int _heart) {
  int n = GetHeart() + _heart;
  Store().SetInt(DECODED("HeartCount"), n < 0 ? 3 : n);
}
void ControlManager::ResetHeart() {
  Score = 0;
  Store().SetInt(DECODED("HeartCount"), 3);
}

int ControlManager::GetLevel(int level) { return Store().GetInt(LevelKey(level), level == 1 ? 1 : 0); }
void ControlManager::SetUnlookLevel(int level) { Store().SetInt(LevelKey(level), 1); }

int ControlManager::GetHightLeveL() { return Store().GetInt(DECODED("HighLevel"), 1); }
void ControlManager::SetHightLeveL(int value) { Store().SetInt(DECODED("HighLevel"), value); }
int ControlManager::GetHightScore() { return Store().GetInt(DECODED("HighScore"), 0); }
void ControlManager::SetHightScore(int score) { Store().SetInt(DECODED("HighScore"), score); }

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
void ControlManager::SetKillEnemy() { Store().SetInt(DECODED("EnemiesDefeated"), GetKillEnemy() + 1); }
int ControlManager::GetKillBoss() { return Store().GetInt(DECODED("BossesDefeated"), 0); }
void ControlManager::SetKillBoss() { Store().SetInt(DECODED("BossesDefeated"), GetKillBoss() + 1); }
int ControlManager::GetBoxHiden() { return Store().GetInt(DECODED("HiddenBlocksFound"), 0); }
void ControlManager::SetBoxHident() { Store().SetInt(DECODED("HiddenBlocksFound"), GetBoxHiden() + 1); }

int ControlManager::GetFakeGame() { return Store().GetInt("GAMEFAKE", 1); }
void ControlManager::SetFakeGame(int _value) { Store().SetInt("GAMEFAKE", _value); }

float ControlManager::GetSavedVolumeMusic() { return Store().GetFloat(DECODED("VolumeMusic"), 0.5f); }
float ControlManager::GetSavedVolumeSound() { return Store().GetFloat(DECODED("VolumeSound"), 0.5f); }
float ControlManager::GetVolumeMusic() { return s_muteMusic ? 0.0f : GetSavedVolumeMusic(); }
float ControlManager::GetVolumeSound() { return s_muteSound ? 0.0f : GetSavedVolumeSound(); }
void ControlManager::SetVolumeMusic(float _volume) { Store().SetFloat(DECODED("VolumeMusic"), _volume); }
void ControlManager::SetVolumeSound(float _volume) { Store().SetFloat(DECODED("VolumeSound"), _volume); }

// ---- The level (bodies filled in as the hero and the widgets land) ----

void ControlManager::UpScore(int _score) { Score += _score; }
void ControlManager::Showlbscore(int EatScore, Vector3) { UpScore(EatScore); }
void ControlManager::ShowlbscoreInWater(int EatScore, Vector3) { UpScore(EatScore); }
void ControlManager::UpCoin(int coin) { SetCoin(coin > 0 && GetX2() > 0 ? coin * 2 : coin); }
void ControlManager::UpHeart(int _heart) { SetHeart(_heart); }
void ControlManager::UnLookLeverNext() {}
void ControlManager::CreatItemShop(GameObject*) {}
void ControlManager::CreatFlower() {}
void ControlManager::ShowEffBoxBrick(Vector3) {}
void ControlManager::SetBg() {}
void ControlManager::SetBgPlantToWater() {}
void ControlManager::PlayAudiobg() {}
void ControlManager::PlayAudiobgEatStar() {}
void ControlManager::ShowGroupPoint() {}
void ControlManager::CheckListEnemyBasementInput() {}
void ControlManager::CheckListEnemyBasementOut() {}
void ControlManager::CheckListEnemyPlaneOut() {}
void ControlManager::PauseClick() {}
void ControlManager::Resume() {}
void ControlManager::ClickToshop() {}
void ControlManager::ShowFormShop() {}
void ControlManager::BackFormPause() {}
void ControlManager::ShowVideoGold() {}
void ControlManager::Continue() {}
void ControlManager::Restart() {}
void ControlManager::ResetGame() {}
void ControlManager::QuitGame() {}
void ControlManager::ShowGameOver() {}
void ControlManager::BonusGoldWithReward() {}
bool ControlManager::IsPlaying() const { return false; }
void ControlManager::Start() {}
void ControlManager::Frame(float) {}
std::string ControlManager::LevelSelectionScene() { return DECODED("LevelSelect"); }
std::string ControlManager::MapName(int level) { return DECODED("WORLD ") + std::to_string(level); }
float ControlManager::RememberedMusic() { return volummusic.OrElse(GetSavedVolumeMusic()); }
