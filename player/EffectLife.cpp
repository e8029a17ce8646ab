#include "player/EffectLife.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/DisplayOptions.h"

void EffectLife::Start() {
  world().Destroy(&gameObject(), seconds);
  // Calm effects: the burst still runs, unseen, so a run plays out the same either way.
  if (const DisplayOptions* display = world().FindService<DisplayOptions>(); display && display->calmEffects())
    if (auto* burst = gameObject().GetComponent<ParticleEmitter>()) burst->visible = false;
}
