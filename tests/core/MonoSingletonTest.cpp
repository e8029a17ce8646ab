/*
 * Checks how MonoSingleton picks its one instance: it adopts a component already in the scene,
 * makes an object of its own when there is none, and looks again after a scene change. Director
 * counts its two hooks, which tells being chosen apart from merely waking up.
 */
#include "core/MonoSingleton.h"

#include <gtest/gtest.h>

#include "core/ControlManager.h"
#include "engine/SceneRegistry.h"

namespace {

class Director : public MonoSingleton<Director> {
 public:
  void Init() override { ++inits; }
  int inits = 0;
  int awakes = 0;

 protected:
  void OnAwake() override { ++awakes; }
};

TEST(MonoSingleton, MakesOneWhenTheSceneHasNone) {
  Log::SetQuiet(true);
  // Cleared so that the log check below can only match a message from this test.
  Log::ClearCaptured();
  World world;
  EXPECT_FALSE(Director::isInstanced());
  Director* made = Director::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(Log::Contains("Director"));
  // A search from the end that may start only at position 0 matches nothing but a prefix.
  EXPECT_EQ(made->gameObject().name.rfind("Singleton - ", 0), 0u);
  EXPECT_NE(made->gameObject().name.find("Director"), std::string::npos);
  EXPECT_EQ(made->inits, 1);
  EXPECT_EQ(made->awakes, 1);
  EXPECT_EQ(Director::Instance(), made);
  EXPECT_EQ(made->inits, 1);
  EXPECT_TRUE(Director::isInstanced());
  EXPECT_EQ(world.FindObjectsOfType<Director>().size(), 1u);
}

TEST(MonoSingleton, AdoptsTheScenesControllerAndTheNextOneAfterASceneChange) {
  SceneRegistry::RegisterScene("DirectorA", 910, [](World& w) {
    w.CreateObject("a")->AddComponent<Director>();
    return true;
  });
  SceneRegistry::RegisterScene("DirectorB", 911, [](World& w) {
    w.CreateObject("b")->AddComponent<Director>();
    return true;
  });
  World world;
  ASSERT_TRUE(world.LoadSceneNow("DirectorA"));
  Director* a = world.Find("a")->GetComponent<Director>();
  EXPECT_EQ(Director::Instance(), a);
  EXPECT_EQ(a->inits, 1);

  // A second one in the same scene is left alone and does not take over.
  Director* extra = world.CreateObject("extra")->AddComponent<Director>();
  EXPECT_EQ(Director::Instance(), a);
  // The extra one has woken but was never chosen, so OnAwake has run and Init has not.
  EXPECT_EQ(extra->inits, 0);
  EXPECT_EQ(extra->awakes, 1);

  ASSERT_TRUE(world.LoadSceneNow("DirectorB"));
  Director* b = world.Find("b")->GetComponent<Director>();
  // The instance remembered from the first scene must not be handed out again; b is adopted and
  // gets its own Init.
  EXPECT_EQ(Director::Instance(), b);
  EXPECT_EQ(b->inits, 1);
}

TEST(MonoSingleton, TheLevelControllerIsOne) {
  World world;
  ControlManager* made = ControlManager::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(ControlManager::Instance(), made);
}

}  // namespace
