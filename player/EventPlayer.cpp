#include "player/EventPlayer.h"

#include "core/EncryptManager.h"

// First cut: the operations others call; the bodies come next.
std::string EventPlayer::BoxHidenBumpTag() { return DECODED("CheckBoxHiden"); }

void EventPlayer::LoadValuePlayer() {}
void EventPlayer::ZoomBigPlayer() { stateIsSmall = false; }
void EventPlayer::ZoomSmallPlayer() { stateIsSmall = true; }
void EventPlayer::ActionDie() { isDie = true; }
void EventPlayer::DropDie() { isDie = true; }
void EventPlayer::ActionGun() {}
void EventPlayer::Showlbscore(const std::string&, Vector3) {}
void EventPlayer::EnableControl() {}
void EventPlayer::DisEnableControl() {}
void EventPlayer::ShowBoxCheckTop() {}
void EventPlayer::HidenBoxCheckTop() {}
void EventPlayer::RunSmoke() {}
void EventPlayer::StopeffSpeedUp() {}
void EventPlayer::ResetStatePlayerFromWater() {}
void EventPlayer::ResetStatePlayerFromPlaneToWater() {}
void EventPlayer::ResetStateisSmall() { IsResetState = true; }
void EventPlayer::ReloadGamePlay() {}
void EventPlayer::CopyFrom(const Component&) {}
void EventPlayer::Awake() {}
