// What a fireball's touch does, tag by tag, for both directions: it bursts, bounces, hides the other,
// goes back to its pool, or does nothing; tags it does not know are asked of the touched object's parent.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "player/BulletObj.h"
#include "player/BulletObjLeft.h"

namespace {
enum class Touch { Trigger, Collision };
enum class Result { Nothing, Burst, Bounce, HidesOther, BackToPool };

// One touch and what it does to each kind of shot; right and left are separate because some tags
// treat the two directions differently.
struct Case {
  Touch touch;
  const char* tag;
  const char* parentTag;  // nullptr: no parent
  Result right, left;
};

class FireballTouch : public testing::Test {
 protected:
  static void SetUpTestSuite() { Log::SetQuiet(true); }
  void SetUp() override { world_.MakeCurrent(); }

  // Plays one touch on a new ball and a new other object, then works out the result from the state
  // they are left in. The handler is called directly and the world is not ticked, so no physics
  // step can move the ball or add touches of its own.
  template <class Kind>
  Result Try(const Case& c) {
    GameObject* ball = world_.CreateObject("Fireball");
    auto* body = ball->AddComponent<Body2D>();
    auto* shot = ball->AddComponent<Kind>();
    // The result is read from this body, so the shot has to be tied to it before its handler runs.
    shot->_rigi = body;
    body->setKinematic(false);
    body->setVelocity({0.3f, -0.4f});  // mid-flight, neither launch nor bounce speed

    GameObject* parent = nullptr;
    if (c.parentTag) {
      parent = world_.CreateObject("Map");
      parent->tag = c.parentTag;
    }
    // With a parent tag the touched object hangs under the parent, which is how the table tests
    // tags looked up one level above; without one it has no parent.
    GameObject* other = world_.CreateObject("Other", parent ? &parent->transform() : nullptr);
    other->tag = c.tag;
    auto* collider = other->AddComponent<BoxCollider2D>();

    if (c.touch == Touch::Trigger) {
      shot->OnTriggerEnter(*collider);
    } else {
      Collision2D hit;
      hit.collider = collider;
      hit.gameObject = other;
      shot->OnCollisionEnter(hit);
    }

    // The order decides when several signs are present: a ball that froze and also hid the other
    // counts as HidesOther. A burst shows as a body frozen on both axes, and whatever matches no
    // sign is Nothing.
    if (!ball->activeSelf()) return Result::BackToPool;
    if (!other->activeSelf()) return Result::HidesOther;
    if (body->freezePositionX() && body->freezePositionY()) return Result::Burst;
    const Vector2 v = body->velocity();
    // The x part is mirrored by the shot's direction, so one constant gives the expected bounce
    // both ways.
    const Vector2 bounce{Fireball::kBounceVelocity.x * shot->direction(), Fireball::kBounceVelocity.y};
    if (std::abs(v.x - bounce.x) < 1e-5f && std::abs(v.y - bounce.y) < 1e-5f) return Result::Bounce;
    return Result::Nothing;
  }

  World world_;
};

// Turns a result into words, so a failed check prints "burst" against "bounce" instead of raw enum
// values.
std::string Name(Result r) {
  switch (r) {
    case Result::Nothing: return "nothing";
    case Result::Burst: return "burst";
    case Result::Bounce: return "bounce";
    case Result::HidesOther: return "hides the other";
    case Result::BackToPool: return "back to the pool";
  }
  return "?";
}

TEST_F(FireballTouch, EachTagDoesWhatItsTableSays) {
  using T = Touch;
  using R = Result;
  // The Untagged rows show the parent's part: alone the object does nothing, under Tile_Ground the
  // ball bounces, under Tile_Box it bursts. The Player rows show the reverse, a known tag that
  // settles the matter whatever the parent is.
  const Case cases[] = {
      // Trigger areas.
      {T::Trigger, "Tile_Ground", nullptr, R::Burst, R::Nothing},  // a left-going one passes through
      {T::Trigger, "BoxCheckRight", nullptr, R::Burst, R::Burst},
      {T::Trigger, "Flag01", nullptr, R::Burst, R::Burst},
      {T::Trigger, "Flag05", nullptr, R::Burst, R::Burst},
      {T::Trigger, "Flag06", nullptr, R::Nothing, R::Nothing},
      {T::Trigger, "Tile_Box", nullptr, R::Burst, R::Burst},
      {T::Trigger, "Bullet", nullptr, R::Burst, R::Nothing},
      {T::Trigger, "Player", "Tile_Box", R::Nothing, R::Nothing},  // the hero, even inside a map
      {T::Trigger, "Untagged", "Tile_Ground", R::Bounce, R::Bounce},
      {T::Trigger, "Untagged", "Tile_Box", R::Burst, R::Burst},
      {T::Trigger, "Untagged", "Scenery", R::Nothing, R::Nothing},
      {T::Trigger, "Untagged", nullptr, R::Nothing, R::Nothing},
      // Solid bodies.
      {T::Collision, "ResetRemove", nullptr, R::Bounce, R::Bounce},
      {T::Collision, "BoxBrick", nullptr, R::Bounce, R::Bounce},
      {T::Collision, "BoxQuest", nullptr, R::Bounce, R::Bounce},
      {T::Collision, "Tile_Ground", nullptr, R::Bounce, R::Bounce},
      {T::Collision, "Tile_Box", nullptr, R::Burst, R::Burst},
      {T::Collision, "Gorvak", nullptr, R::Burst, R::Nothing},  // a left-going one passes the boss
      {T::Collision, "Bullet", nullptr, R::Burst, R::BackToPool},
      {T::Collision, "Enemy", nullptr, R::HidesOther, R::HidesOther},
      {T::Collision, "Player", "Tile_Ground", R::Nothing, R::Nothing},
      {T::Collision, "Untagged", "Tile_Ground", R::Bounce, R::Bounce},
      {T::Collision, "Untagged", "Tile_Box", R::Burst, R::Burst},
      {T::Collision, "Untagged", nullptr, R::Nothing, R::Nothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.touch == T::Trigger ? "trigger " : "collision ") + c.tag + " in " +
                 (c.parentTag ? c.parentTag : "nothing"));
    EXPECT_EQ(Name(Try<BulletObj>(c)), Name(c.right)) << "right-going";
    EXPECT_EQ(Name(Try<BulletObjLeft>(c)), Name(c.left)) << "left-going";
  }
}

// Thrown from the hero's hands: ahead of him, slightly downward, and back in the pool after 1.2 s.
TEST_F(FireballTouch, ALaunchLeavesAheadOfTheHeroAtItsSpeedAndExpires) {
  GameObject* hero = world_.CreateObject("Hero");
  hero->transform().setPosition({2, 1, 0});
  for (float direction : {1.0f, -1.0f}) {
    GameObject* ball = world_.CreateObject("Fireball");
    auto* body = ball->AddComponent<Body2D>();
    body->setGravityScale(0);
    // The two AddComponent calls return different pointer types, so both are cast to the shared
    // base to let the conditional pick one.
    Fireball* shot = direction > 0 ? static_cast<Fireball*>(ball->AddComponent<BulletObj>())
                                   : static_cast<Fireball*>(ball->AddComponent<BulletObjLeft>());
    shot->_rigi = body;
    // The ball starts inactive, as one waiting in the pool would, so the check after the launch
    // proves that StartBuillet wakes it.
    ball->SetActive(false);
    shot->StartBuillet(hero->transform());
    ASSERT_TRUE(ball->activeSelf());
    EXPECT_FALSE(body->isKinematic());
    // The hero stands at x = 2, so the ball starts at 2.11 going right and 1.89 going left.
    EXPECT_NEAR(ball->transform().position().x, 2 + 0.11f * direction, 1e-5f);
    EXPECT_NEAR(body->velocity().x, 1.9f * direction, 1e-5f);
    EXPECT_NEAR(body->velocity().y, -0.7f, 1e-5f);
    for (int i = 0; i < 66; ++i) world_.Tick(1.0f / 60);  // 1.1 s
    EXPECT_TRUE(ball->activeSelf());
    // Nine more frames make 75 in all, or 1.25 s, just past the 1.2 s life; the check at 1.1 s and
    // this one bracket the moment it expires.
    for (int i = 0; i < 9; ++i) world_.Tick(1.0f / 60);
    EXPECT_FALSE(ball->activeSelf());
    // An expired ball is kinematic again, undoing what the launch switched off.
    EXPECT_TRUE(body->isKinematic());
  }
}
}  // namespace
