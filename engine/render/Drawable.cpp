#include "engine/render/Drawable.h"

#include "engine/World.h"
#include "engine/render/RenderSystem.h"

namespace {
// Creation order of drawables; only their relative order matters, so one counter serves every world.
uint64_t g_nextOrder = 0;
}  // namespace

Drawable::Drawable() : order_(g_nextOrder++) {}

void Drawable::OnEnable() { world().Service<RenderSystem>().Add(this); }

void Drawable::OnDisable() {
  if (auto* r = world().FindService<RenderSystem>()) r->Remove(this);
}
