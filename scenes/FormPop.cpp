/*
 * Sets the starting scale, then tweens to full size, slightly overshooting before it settles.
 */
#include "scenes/FormPop.h"

#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/ui/UiTween.h"

void FormPop::OnEnable() {
  transform().setLocalScale({from, from, 1});
  UiTween::Scale(gameObject(), 1, seconds, {}, Ease::OutBack);
}
