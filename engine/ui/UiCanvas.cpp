#include "engine/ui/UiCanvas.h"

#include "engine/World.h"
#include "engine/ui/UiSystem.h"

namespace {
// Only the relative order of roots matters, so one counter serves every world.
uint64_t g_nextRoot = 0;
}  // namespace

UiCanvas::UiCanvas() : order_(g_nextRoot++) {}

void UiCanvas::OnEnable() { world().Service<UiSystem>().Add(this); }

void UiCanvas::OnDisable() {
  if (auto* ui = world().FindService<UiSystem>()) ui->Remove(this);
}
