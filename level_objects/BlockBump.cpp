/*
 * Gives the blocks their shared bump steps as static functions that keep no state; the timer for
 * the sensor runs on the block passed in.
 */
#include "level_objects/BlockBump.h"

#include "core/EncryptManager.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "player/EventPlayer.h"

GameObject& BlockBump::BlockObject(const Component& bumpArea) {
  Transform* parent = bumpArea.transform().parent();
  return parent ? parent->gameObject() : bumpArea.gameObject();
}

EventPlayer* BlockBump::HeroOf(const GameObject& bumper) {
  Transform* parent = bumper.transform().parent();
  return parent ? parent->gameObject().GetComponent<EventPlayer>() : nullptr;
}

void BlockBump::RaiseSensor(Component& block, const Ref<GameObject>& sensor) {
  SetOn(sensor, true);
  const std::string op = DECODED("EnableCheckMushroom");
  // Drops the call still pending from an earlier bump. Without this, a second bump 0.2 s after the
  // first would lose its sensor at 0.3 s instead of 0.5 s.
  block.CancelInvoke(op);
  block.Invoke(op, kSensorSeconds);
}

void BlockBump::SetOn(const Ref<GameObject>& object, bool on) {
  if (GameObject* g = object.get()) g->SetActive(on);
}
