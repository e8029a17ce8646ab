/*
 * Plays up to four particle systems at once, skipping empty slots.
 */
#include "player/RunEffect.h"

#include "engine/render/ParticleEmitter.h"

void RunEffect::RunEff() {
  for (const Ref<ParticleEmitter>* p : {&particle1, &particle2, &particle3, &particle4})
    if (ParticleEmitter* e = p->get()) e->Play();
}
