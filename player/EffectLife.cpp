/*
 * Schedules its own object's destruction at Start, so seconds must be set before then.
 */
#include "player/EffectLife.h"

#include "engine/GameObject.h"
#include "engine/World.h"

void EffectLife::Start() { world().Destroy(&gameObject(), seconds); }

void EffectLife::CopyFrom(const Component& other) {
  if (const auto* o = dynamic_cast<const EffectLife*>(&other)) seconds = o->seconds;
}
