/*
 * Draws one level button from ControlManager's value for its level and starts that level on a tap.
 * Drawing and tapping each read the value afresh, so a tap does not depend on what was drawn
 * earlier. A tap clears the state of the last attempt, loads the scene and leaves both sound
 * channels muted, with the saved volumes kept in ControlManager's static fields.
 */
#include "front_end/ClickItemLever.h"

#include <string>

#include "ads_remote/AdsManager.h"
#include "core/AudioControler.h"
#include "core/ControlManager.h"
#include "core/EncryptManager.h"
#include "core/GameData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"

namespace {
void Show(const Ref<GameObject>& object, bool on) {
  if (GameObject* g = object.get()) g->SetActive(on);
}
void ShowLabel(const Ref<Label>& label, bool on) {
  if (Label* l = label.get()) l->gameObject().SetActive(on);
}
}  // namespace

void ClickItemLever::SetUp() {
  if (Label* l = lbnameLever.get()) l->SetText(std::to_string(numLever));
  const bool open = ControlManager::GetLevel(numLever) != 0;
  if (Picture* icon = spIcon.get()) icon->sprite = open ? spUnlook : spLook;
  Show(lockMark, !open);
  if (open) {
    // The boss mark takes the place of the number: level 8 gives 8 % 4 == 0 and shows the mark,
    // level 9 gives 1 and shows "9".
    const bool boss = numLever % 4 == 0;
    Show(SpBoss, boss);
    ShowLabel(lbnameLever, !boss);
  } else {
    ShowLabel(lbnameLever, false);
    Show(SpBoss, false);
  }
}

void ClickItemLever::OnClick() {
  // A tap needs the value to be exactly 1 and a number up to 48; otherwise it ends here, before an
  // ad is shown or anything is reset.
  if (ControlManager::GetLevel(numLever) != 1 || numLever > kLevels) return;
  if (GameData::ShowAdsFirst() != 0)
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowAdsInterstitialDontCheck();

  // A fresh attempt; the stocked shop items and the checkpoint stay.
  ControlManager::ResetHeart();
  ControlManager::SetX2(0);
  ControlManager::SetIsStateSmall(0);
  ControlManager::SetIsGun(0);
  // The scene's name is the bare number, so level 7 loads the scene "7".
  const std::string scene = std::to_string(numLever);
  if (!world().LoadScene(scene)) Log::Error(DECODED("ClickItemLever: no level scene named ") + scene);
  if (AudioControler* sound = AudioControler::Instance()) sound->StopAudioBG();

  // The level comes back to these after its silent intro; the mute leaves the saved settings alone.
  ControlManager::volummusic = ControlManager::GetSavedVolumeMusic();
  ControlManager::volumsound = ControlManager::GetSavedVolumeSound();
  ControlManager::SetMuteMusic(true);
  ControlManager::SetMuteSound(true);
}
