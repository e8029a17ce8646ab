/*
 * Checks the arithmetic between local and world space, the lookup of children by path, and the
 * text form of DateTime. The main test puts a tile under a scaled parent, rotates the parent,
 * moves the tile and then detaches it, so later expectations build on the earlier steps.
 */
#include <gtest/gtest.h>

#include "engine/DateTime.h"
#include "engine/World.h"

namespace {
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Transform, WorldAndLocalThroughAScaledRotatedParent) {
  World world;
  GameObject* root = world.CreateObject("root");
  root->transform().setLocalScale({0.0025f, 0.0025f, 1});  // a level laid out in large units
  root->transform().setLocalPosition({1, 2, 0});
  GameObject* tile = world.CreateObject("tile", &root->transform());
  tile->transform().setLocalPosition({64, 0, 0});
  // The parent's scale applies to the offset: 64 * 0.0025 = 0.16, added to the parent's x of 1.
  ExpectNear(tile->transform().position(), {1.16f, 2, 0});
  ExpectNear(tile->transform().lossyScale(), {0.0025f, 0.0025f, 1});

  root->transform().setLocalRotation(90);
  // A quarter turn counterclockwise swings the same 0.16 from x to y.
  ExpectNear(tile->transform().position(), {1, 2.16f, 0});
  ExpectNear(tile->transform().right(), {0, 1, 0});
  ExpectNear(tile->transform().up(), {-1, 0, 0});
  ExpectNear(root->transform().InverseTransformPoint(tile->transform().position()), {64, 0, 0});
  // A vector is scaled and rotated but not moved by the parent's position. A direction, in the
  // next line, is just rotated and keeps its length.
  ExpectNear(root->transform().TransformVector({64, 0, 0}), {0, 0.16f, 0});
  ExpectNear(root->transform().TransformDirection({1, 0, 0}), {0, 1, 0});

  tile->transform().setPosition({5, 5, 0});
  ExpectNear(tile->transform().position(), {5, 5, 0});

  // Reparenting keeps the world placement.
  tile->transform().SetParent(nullptr);
  ExpectNear(tile->transform().position(), {5, 5, 0});
  ExpectNear(tile->transform().lossyScale(), {0.0025f, 0.0025f, 1});
  EXPECT_EQ(root->transform().childCount(), 0);
}

TEST(Transform, FindsChildrenByPath) {
  World world;
  GameObject* a = world.CreateObject("a");
  GameObject* b = world.CreateObject("b", &a->transform());
  GameObject* c = world.CreateObject("c", &b->transform());
  EXPECT_EQ(a->transform().Find("b/c"), &c->transform());
  // A bare name is looked for among direct children, so a grandchild needs its path.
  EXPECT_EQ(a->transform().Find("c"), nullptr);
}

TEST(DateTime, TextRoundTripAndBadText) {
  DateTime t(1767225600);  // some instant
  auto back = DateTime::Parse(t.ToText());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Seconds(), t.Seconds());
  EXPECT_FALSE(DateTime::Parse(""));
  // Neither 13/40 as month and day nor as day and month is a real date.
  EXPECT_FALSE(DateTime::Parse("13/40/2026 10:00:00"));
  EXPECT_FALSE(DateTime::Parse("garbage"));
}
}  // namespace
