/*
 * Puts the panels at x 0, 1280 and 2560, each measured from the one before; if one is unset, none
 * is moved.
 */
#include "level_objects/BackgroundSetting.h"

#include "engine/Transform.h"

void BackgroundSetting::ResetDefaul() {
  if (!bg1 || !bg2 || !bg3) return;
  bg1->setLocalPosition({0, 0, 0});
  const Vector3 a = bg1->localPosition();
  bg2->setLocalPosition({a.x + kPanelWidth, a.y, a.z});
  const Vector3 b = bg2->localPosition();
  bg3->setLocalPosition({b.x + kPanelWidth, b.y, b.z});
}
