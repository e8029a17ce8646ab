/*
 * Paints in back-to-front order on one canvas, so a later pass covers what earlier ones drew.
 */
#include "engine/ui/ComposedFrame.h"

#include "engine/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"

void ComposedFrame::Draw(World& world, Canvas& canvas) {
  RenderSystem& scene = world.Service<RenderSystem>();
  scene.Render(canvas);
  world.Service<UiSystem>().Render(canvas);
  scene.RenderOverlays(canvas);
}
