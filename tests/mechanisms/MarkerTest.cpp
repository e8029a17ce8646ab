#include "enemies/Enemy.h"
#include "level_objects/CheckDemo.h"
#include "level_objects/CheckShowEnemy.h"
#include "tests/mechanisms/MechanismLevel.h"

namespace {
class Marker : public MechanismLevel {};
}  // namespace

// A walker switched off in the scene stays off and still until the activation area reaches the place it
// stands; then it is switched on, wakes and walks, and the marker is done.
TEST_F(Marker, ASleepingEnemyWakesWhenTheActivationAreaReachesItsMarker) {
  BuildLevel();
  GameObject* walker;
  CheckShowEnemy* marker;
  {
    World::BuildScope scope(world_);
    walker = EnemyPrefabs::Spawn(world_, EnemyPrefabs::kTrundless, root_, {40.5f * kTile, 0.5f * kTile});
    walker->SetActive(false);
    marker = Place(MechanismPrefabs::kSleepingEnemyMarker, 20, 3)->GetComponent<CheckShowEnemy>();
    marker->Enemy = walker;
  }
  Start(3);
  const Vector3 at = walker->transform().position();
  EXPECT_EQ(marker->transform().position().xy(), at.xy());

  // Something else arriving first does nothing.
  GameObject* other = Area("CheckEndBox", at.xy());
  Run(0.2f);
  EXPECT_FALSE(walker->activeSelf());
  world_.Destroy(other);

  MoveTo(activation_, at.xy());
  Run(0.1f);
  ASSERT_TRUE(walker->activeSelf());
  EXPECT_FALSE(marker->boxcolider->enabled());
  Enemy& enemy = *walker->GetComponent<Enemy>();
  EXPECT_FALSE(enemy.IsDying);
  Run(1.0f);
  EXPECT_LT(walker->transform().position().x, at.x - 0.1f);  // walking left, towards the hero
}

TEST_F(Marker, AMarkerWithoutAnEnemyStillActsOnlyOnce) {
  BuildLevel();
  CheckShowEnemy& marker = *Place(MechanismPrefabs::kSleepingEnemyMarker, 20, 3)->GetComponent<CheckShowEnemy>();
  world_.Tick(kFrame);
  const Vector3 stays = marker.transform().position();
  MoveTo(activation_, stays.xy());
  Run(0.1f);
  EXPECT_FALSE(marker.boxcolider->enabled());
  EXPECT_EQ(marker.transform().position(), stays);
}

TEST_F(Marker, ADemoSignHidesWhenTheEndBoxReachesIt) {
  BuildLevel();
  GameObject* sign = Place(MechanismPrefabs::kDemoMarker, 20, 0);
  world_.Tick(kFrame);
  const Vector2 at = sign->transform().position().xy() + Vector2{0, 0.1f};
  MoveTo(activation_, at);
  MoveTo(cleanup_, at);
  Run(0.1f);
  EXPECT_TRUE(sign->activeSelf());
  Area("CheckEndBox", at);
  Run(0.1f);
  EXPECT_FALSE(sign->activeSelf());
}
