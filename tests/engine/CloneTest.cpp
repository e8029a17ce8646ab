#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/NotCopied.h"
#include "engine/Ref.h"
#include "engine/SceneRegistry.h"
#include "engine/World.h"

namespace {
// A component as a game would write one: settings, links and a number of its own, and no copying code.
class Launcher : public Component {
 public:
  int shots = 1;
  std::string sound = "pop";
  std::vector<float> delays;
  Ref<GameObject> barrel;  // its own child, made by the prefab
  Ref<GameObject> target;  // somewhere else in the scene
  NotCopied<int> ticket = 0;
};

GameObject* BuildLauncher(World& w, Transform* parent) {
  GameObject* g = w.CreateObject("launcher", parent);
  auto* l = g->AddComponent<Launcher>();
  l->barrel = w.CreateObject("barrel", &g->transform());
  return g;
}

TEST(Clone, CarriesEveryFieldOfAComponentThatWritesNoCopy) {
  SceneRegistry::RegisterPrefab("TestLauncher", BuildLauncher);
  World world;
  GameObject* elsewhere = world.CreateObject("elsewhere");
  GameObject* templ = world.Instantiate("TestLauncher");
  ASSERT_NE(templ, nullptr);
  auto* t = templ->GetComponent<Launcher>();
  t->shots = 5;
  t->sound = "boom";
  t->delays = {0.5f, 1.5f};
  t->target = elsewhere;
  t->ticket = 7;
  t->setEnabled(false);
  templ->SetActive(false);

  GameObject* copy = world.Clone(*templ);
  ASSERT_NE(copy, nullptr);
  auto* c = copy->GetComponent<Launcher>();
  EXPECT_EQ(c->shots, 5);
  EXPECT_EQ(c->sound, "boom");
  EXPECT_EQ(c->delays, (std::vector<float>{0.5f, 1.5f}));
  EXPECT_FALSE(c->enabled());
  EXPECT_EQ(c->target.get(), elsewhere);
  // A link into the template's own tree stays the clone's own; so does what is marked as its own.
  ASSERT_NE(c->barrel.get(), nullptr);
  EXPECT_EQ(&c->barrel->transform().parent()->gameObject(), copy);
  EXPECT_EQ(static_cast<int>(c->ticket), 0);
  EXPECT_EQ(&c->gameObject(), copy);

  // Out of a clone, links are copied as they are.
  Ref<GameObject> inside = t->barrel;
  EXPECT_EQ(inside.get(), t->barrel.get());
}
}  // namespace
