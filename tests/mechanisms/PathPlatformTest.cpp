#include <cmath>
#include <vector>

#include "level_objects/MovePlatformOneWay.h"
#include "tests/mechanisms/MechanismLevel.h"

namespace {
using Mode = MovePlatformOneWay::eMode;

// A platform on its own (no physics), built with the fields set before it wakes.
class PathMover : public testing::Test {
 protected:
  MovePlatformOneWay* Make(std::vector<Vector2> path, Mode mode, float waiting = 0.5f, float moving = 0.4f) {
    World::BuildScope scope(world_);
    GameObject* g = world_.CreateObject("Platform");
    g->transform().setPosition({1, 2, 3});
    GameObject* stand = world_.CreateObject("Box", &g->transform());
    auto* move = g->AddComponent<MovePlatformOneWay>();
    move->Path = std::move(path);
    move->WrapMode = mode;
    move->WaitingTime = waiting;
    move->MovingTime = moving;
    move->box2dchildren = stand->AddComponent<BoxCollider2D>();
    return move;
  }
  // Where each leg ended (relative to the start), for as long as that takes.
  std::vector<Vector2> LegEnds(MovePlatformOneWay& m, size_t count, float limit = 20) {
    std::vector<Vector2> ends;
    bool ended = false;  // a pause keeps the leg time at 0: count each end once
    for (float t = 0; t < limit && ends.size() < count; t += kStep) {
      world_.Tick(kStep);
      if (m.m_curMovTime == 0 && !ended) ends.push_back((m.transform().position() - m.BasePos).xy());
      ended = m.m_curMovTime == 0;
    }
    return ends;
  }
  static constexpr float kStep = 0.02f;  // one physics step a tick
  World world_{3};
};

void ExpectNear(const std::vector<Vector2>& got, const std::vector<Vector2>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 1e-4f) << "leg " << i;
    EXPECT_NEAR(got[i].y, want[i].y, 1e-4f) << "leg " << i;
  }
}
}  // namespace

TEST_F(PathMover, LoopAndPingPongVisitTheirPointsInTurnAndKeepTheDepth) {
  const Vector2 p0{0, 0}, p1{1, 0}, p2{1, 1};
  MovePlatformOneWay& loop = *Make({p0, p1, p2}, Mode::Loop);
  ExpectNear(LegEnds(loop, 5), {p2, p1, p0, p2, p1});
  EXPECT_FLOAT_EQ(loop.transform().position().z, 3);

  MovePlatformOneWay& pingPong = *Make({p0, p1, p2}, Mode::PingPong);
  ExpectNear(LegEnds(pingPong, 6), {p2, p1, p0, p1, p2, p1});

  MovePlatformOneWay& single = *Make({p1}, Mode::PingPong);
  ExpectNear(LegEnds(single, 3), {p1, p1, p1});
}

TEST_F(PathMover, NoneStaysOnItsFirstTargetAndAnEmptyPathStaysPut) {
  MovePlatformOneWay& none = *Make({{0, 0}, {2, 0}}, Mode::None);
  MovePlatformOneWay& empty = *Make({}, Mode::Loop);
  for (int i = 0; i < 100; ++i) world_.Tick(kStep);
  EXPECT_NEAR(none.transform().position().x, 3, 1e-5f);
  EXPECT_GT(none.m_curMovTime, 1.5f);
  EXPECT_EQ(empty.transform().position(), (Vector3{1, 2, 3}));
}

TEST_F(PathMover, ADelayedPlatformWaitsForItsStartTime) {
  MovePlatformOneWay* m;
  {
    World::BuildScope scope(world_);
    m = Make({{0, 0}, {0, 1}}, Mode::PingPong);
    m->isDelay = true;
    m->TimeDelay = 1.0f;
  }
  for (int i = 0; i < 45; ++i) world_.Tick(kStep);
  EXPECT_EQ(m->transform().position(), (Vector3{1, 2, 3}));
  EXPECT_TRUE(m->isDelay);
  for (int i = 0; i < 10; ++i) world_.Tick(kStep);
  EXPECT_FALSE(m->isDelay);
  EXPECT_NEAR(m->transform().position().y, 3, 1e-5f);  // straight onto the last point
}

// The one-way modes: the platform only ever travels one way, jumping back to the start; OneWayUp
// pauses after every leg and OneWayDown never; the standing box is off from every leg end for a
// second, whether the next leg has begun or not.
TEST_F(PathMover, OneWayModesTravelOneWayAndSwitchTheBoxOffAtEachLegEnd) {
  struct Case {
    Mode mode;
    float direction;  // of every gradual move
    bool pauses;
  };
  for (const Case c : {Case{Mode::OneWayUp, 1, true}, Case{Mode::OneWayDown, -1, false}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    MovePlatformOneWay& m = *Make({{0, 0}, {0, 1}}, c.mode, 0.5f, 0.4f);
    BoxCollider2D& box = *m.box2dchildren.get();
    float lastY = m.transform().position().y;
    int legEnds = 0, pauseSteps = 0, gradual = 0;
    double lastEnd = -10;
    for (int i = 0; i < 400; ++i) {
      world_.Tick(kStep);
      const double now = world_.time().time;
      const float y = m.transform().position().y, dy = y - lastY;
      lastY = y;
      if (m.m_curMovTime == 0) {
        ++legEnds;
        lastEnd = now;
        EXPECT_FALSE(box.enabled());
      }
      if (m.m_waitingTime > 0) ++pauseSteps;
      // Gradual moves go one way; anything else is a jump of the whole route.
      if (std::fabs(dy) > 1e-6f && std::fabs(dy) < 0.5f) {
        ++gradual;
        EXPECT_GT(dy * c.direction, 0) << "step " << i;
      }
      const double since = now - lastEnd;
      if (since < 0.99) {
        EXPECT_FALSE(box.enabled()) << "step " << i;
      } else if (since > 1.01 && legEnds > 0) {
        EXPECT_TRUE(box.enabled()) << "step " << i;
      }
    }
    EXPECT_GT(legEnds, 6);
    EXPECT_GT(gradual, 60);
    EXPECT_EQ(pauseSteps > 0, c.pauses);
  }
}

// ---- With the hero ----

class PathPlatformRide : public MechanismLevel {};

TEST_F(PathPlatformRide, TheHeroStandingOnAPlatformIsCarriedAlongItsRoute) {
  BuildLevel();
  MovePlatformOneWay* move;
  {
    World::BuildScope scope(world_);
    GameObject* p = Place(MechanismPrefabs::kPathPlatform, 10, 3);
    move = p->GetComponent<MovePlatformOneWay>();
    move->Path = {{1.6f, 0.32f}, {0, 0}};
    move->WrapMode = Mode::PingPong;
    move->MovingTime = 2;
    move->WaitingTime = 0.5f;
    move->isDelay = true;
    move->TimeDelay = 100;
  }
  Start(30);
  // Stand the hero on it, then let it go: its first step puts it on its last point, the start.
  const Vector3 base = move->transform().position();
  hero_.hero->transform().setPosition({base.x, base.y + 0.01f, 0});
  Run(0.5f);
  ASSERT_TRUE(control().IsGrounded());
  move->StartRunMove();
  const Vector3 before = HeroPos();
  const float offset = before.x - move->transform().position().x;
  EXPECT_TRUE(RunUntil(3, [&] { return move->transform().position().x > base.x + 1.59f; }));
  Run(0.2f);
  const Vector3 carried = HeroPos();
  EXPECT_NEAR(carried.x - move->transform().position().x, offset, 0.02f);
  EXPECT_NEAR(carried.y, move->transform().position().y, 0.01f);
  EXPECT_GT(carried.y, before.y + 0.3f);
  EXPECT_TRUE(control().IsGrounded());
  // And back again.
  EXPECT_TRUE(RunUntil(4, [&] { return move->transform().position().x < base.x + 0.01f; }));
  Run(0.1f);
  EXPECT_NEAR(HeroPos().x - move->transform().position().x, offset, 0.02f);
}
