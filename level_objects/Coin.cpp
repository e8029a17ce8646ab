/*
 * Pays for a coin struck from below: a "CheckMushroom" touch removes it, then reports one coin and
 * a 200 point label at its position. Other visitors are ignored here.
 */
#include "level_objects/Coin.h"

#include "core/AudioControler.h"
#include "core/ControlManager.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"

void Coin::OnTriggerEnter(Collider2D& other) {
  if (!other.gameObject().CompareTag("CheckMushroom")) return;
  gameObject().SetActive(false);
  if (AudioControler* sound = AudioControler::Instance()) sound->PlaySoundBoxEatcoin();
  if (ControlManager* level = ControlManager::Instance()) {
    level->UpCoin(1);
    level->Showlbscore(kBumpScore, transform().position());
  }
}
