#include "player/EffectLife.h"

#include "engine/GameObject.h"
#include "engine/World.h"

void EffectLife::Start() { world().Destroy(&gameObject(), seconds); }
