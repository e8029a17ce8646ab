#include <algorithm>
#include <cmath>
#include <vector>

#include "level_objects/BackgroundEvent.h"
#include "level_objects/BackgroundSetting.h"
#include "level_objects/Cloud.h"
#include "tests/mechanisms/MechanismLevel.h"

namespace {
class Backdrop : public MechanismLevel {};

constexpr float kLayoutToWorld = 1.0f / 400;
}  // namespace

// Each meeting with the clean-up area moves a cloud 1720 ahead at a new height between 0 and 200;
// otherwise it drifts left slowly.
TEST_F(Backdrop, ACloudJumpsAheadAtANewHeightEachTimeTheCleanUpAreaMeetsIt) {
  BuildLevel();
  GameObject* group = Place(MechanismPrefabs::kCloudGroup, 5, 0);
  Transform& band = *group->transform().Find("CloudBand");
  Transform& cloud = *band.GetChild(0);
  world_.Tick(kFrame);
  const Vector3 start = cloud.localPosition();
  Run(1.0f);
  EXPECT_NEAR(cloud.localPosition().x - start.x, Cloud::kDrift / kLayoutToWorld, 1.0f);
  EXPECT_EQ(cloud.localPosition().y, start.y);

  std::vector<float> heights;
  for (int meeting = 0; meeting < 6; ++meeting) {
    const Vector3 before = cloud.localPosition();
    MoveTo(cleanup_, cloud.position().xy());
    world_.Tick(kFrame);
    world_.Tick(kFrame);
    const Vector3 after = cloud.localPosition();
    EXPECT_NEAR(after.x - before.x, Cloud::kJumpAhead, 1.0f) << "meeting " << meeting;
    EXPECT_GE(after.y, 0);
    EXPECT_LE(after.y, Cloud::kHighest);
    heights.push_back(after.y);
    MoveTo(cleanup_, {-10, -10});
    world_.Tick(kFrame);
  }
  std::sort(heights.begin(), heights.end());
  EXPECT_GT(heights.back() - heights.front(), 20) << "the heights should vary";
}

TEST_F(Backdrop, ResetLaysThePanelsOutFromTheGroupsOrigin) {
  BuildLevel();
  GameObject* group = Place(MechanismPrefabs::kBackdrop, 0, 0);
  auto& setting = *group->GetComponent<BackgroundSetting>();
  setting.bg1->setLocalPosition({5000, 30, -3});
  setting.bg2->setLocalPosition({-70, 0, 4});
  setting.bg3->setLocalPosition({12, 12, 12});
  LevelBackdrop* backdrop = group->GetComponent<LevelBackdrop>();
  ASSERT_TRUE(backdrop);
  backdrop->ResetDefaul();  // as the level controller calls it
  EXPECT_EQ(setting.bg1->localPosition(), (Vector3{0, 0, 0}));
  EXPECT_EQ(setting.bg2->localPosition(), (Vector3{1280, 0, 0}));
  EXPECT_EQ(setting.bg3->localPosition(), (Vector3{2560, 0, 0}));
}

// Sweeping the clean-up area along the level as the view moves right: each panel leapfrogs ahead once
// the whole of it is behind the area, never backwards, and the view ahead of the area is always covered.
TEST_F(Backdrop, PanelsLeapfrogAheadOfTheView) {
  BuildLevel();
  GameObject* group = Place(MechanismPrefabs::kBackdrop, -0.5f, 0);  // at the root's origin
  auto& setting = *group->GetComponent<BackgroundSetting>();
  Transform* panels[] = {setting.bg1, setting.bg2, setting.bg3};
  for (Transform* p : panels) p->setLocalPosition(p->localPosition() + Vector3{0, 0, 2});
  world_.Tick(kFrame);
  std::vector<float> last;
  for (Transform* p : panels) last.push_back(p->localPosition().x);
  std::vector<int> jumps(3, 0);
  // The area sits a little behind the view's left edge (layout units along the root).
  const float areaToView = 128, view = 1280;
  for (float x = 0; x < 12000; x += 20) {
    MoveTo(cleanup_, {x * kLayoutToWorld, 0.5f});
    world_.Tick(kFrame);
    for (size_t i = 0; i < 3; ++i) {
      const float now = panels[i]->localPosition().x;
      ASSERT_GE(now, last[i]) << "panel " << i << " moved back";
      if (now > last[i]) {
        EXPECT_FLOAT_EQ(now - last[i], BackgroundEvent::kStripLength);
        EXPECT_EQ(panels[i]->localPosition().z, 0) << "a jump puts the panel at depth 0";
        EXPECT_LE(last[i] + BackgroundSetting::kPanelWidth, x + areaToView) << "panel " << i << " left while in view";
        ++jumps[i];
      }
      last[i] = now;
    }
    // Every point of the view is on some panel.
    for (float at = x + areaToView; at <= x + areaToView + view; at += 64) {
      bool covered = false;
      for (float left : last) covered = covered || (at >= left && at <= left + BackgroundSetting::kPanelWidth);
      ASSERT_TRUE(covered) << "a hole at " << at << " with the area at " << x;
    }
  }
  // Three jumps each: the first panel is 11520 ahead of where it began.
  EXPECT_EQ(jumps, (std::vector<int>{3, 3, 3}));
  EXPECT_FLOAT_EQ(setting.bg1->localPosition().x, 3 * BackgroundEvent::kStripLength);
}
