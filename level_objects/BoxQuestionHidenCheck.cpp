#include "level_objects/BoxQuestionHidenCheck.h"

#include "core/AudioControler.h"
#include "core/ControlManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/kit/KitRectCollider.h"
#include "engine/kit/KitReports.h"
#include "level_objects/BlockBump.h"
#include "player/EventPlayer.h"

void BoxQuestionHidenCheck::StandUnder(const KitTriggerHit& hit) {
  // The kit moved the toucher the whole step, so its head may be inside the solid top that appears
  // now, deeper than the kit can see. Put it back against the underside: the next step it knocks its
  // head there, as on any block.
  KitRectCollider* kit = hit.collider;
  if (!kit) return;
  const Vector2 out = hit.normal.Normalized();
  KitSide facing = KitSide::Top;
  float most = 0;
  for (KitSide side : {KitSide::Left, KitSide::Right, KitSide::Top, KitSide::Bottom}) {
    const float d = kit->SideDirection(side).Dot(out);
    if (d < most) {
      most = d;
      facing = side;
    }
  }
  const Vector2 edge = kit->CheckPoint(facing, 0) + kit->SideDirection(facing) * kit->SkinWidthWorld(facing);
  const float depth = (hit.point - edge).Dot(out);
  if (depth > 0) kit->Teleport(kit->transform().position() + Vector3(out * (depth + kBackOff)));
}

void BoxQuestionHidenCheck::OnKitTriggerStay(const KitTriggerHit& hit) {
  // Only a touch on the underside finds the block.
  if (!(transform().up().Dot(hit.normal) < 0)) return;

  BlockBump::SetOn(spTopPlane, true);
  BlockBump::SetOn(spritop, true);
  gameObject().SetActive(false);
  StandUnder(hit);
  AudioControler* sound = AudioControler::Instance();
  if (sound) sound->PlaySoundBox();
  ControlManager::SetBoxHident();
  if (ControlManager* level = world().FindObjectOfType<ControlManager>()) ++level->secretsThisLevel;

  EventPlayer* hero = hit.collider ? hit.collider->gameObject().GetComponent<EventPlayer>() : nullptr;
  switch (ChooseItem) {
    case IsItem::Mushroom:
      if (sound) sound->PlaySoundBoxEatRedMushroom();
      // As from the visible question block: the red mushroom for a small hero, the flower for a big one.
      if (hero) BlockBump::SetOn(hero->stateIsSmall ? redmushRoom : FlowerItem, true);
      break;
    case IsItem::GreenMushroom:
      if (sound) sound->PlaySoundBoxEatRedMushroom();
      BlockBump::SetOn(greenmushRoom, true);
      break;
    case IsItem::Star:
      if (sound) sound->PlaySoundBoxEatRedMushroom();
      BlockBump::SetOn(StarItem, true);
      break;
    case IsItem::Coin:
      if (ControlManager* level = ControlManager::Instance()) {
        level->UpCoin(1);
        level->UpScore(200);
      }
      if (sound) sound->PlaySoundBoxEatcoin();
      break;
  }
}
