#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

class ParticleEmitter;

// A small burst of four particle systems at once, for an animation to set off at a frame: its clip
// names the event "RunEff".
class RunEffect : public Component {
 public:
  Ref<ParticleEmitter> particle1, particle2, particle3, particle4;

  void RunEff();

  BL_OPERATIONS(RunEffect, BL_OP(RunEffect, RunEff))
};
