#pragma once
#include "core/Common.h"
#include "engine/Component.h"
#include "engine/Ref.h"

class GameObject;
class Label;
class Picture;
struct Sprite;

// One level button of level selection: shows whether its level is open (every fourth one marked as
// a boss level) and, when tapped on an open level, starts a fresh attempt at it.
class ClickItemLever : public Component {
 public:
  static constexpr int kLevels = Common::kLastLevel;

  int numLever = 1;
  Ref<Label> lbnameLever;
  Ref<Picture> spIcon;
  const Sprite* spUnlook = nullptr;  // the open look
  const Sprite* spLook = nullptr;    // the locked look
  Ref<GameObject> SpBoss;
  Ref<GameObject> lockMark;  // shown on a locked level

  void SetUp();
  void OnClick();

 protected:
  void Start() override { SetUp(); }
};
