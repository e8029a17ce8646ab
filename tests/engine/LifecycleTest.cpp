/*
 * Pins down the order in which components are woken, started, run, switched off and destroyed, and
 * how objects are found, sent messages, kept across scenes and cloned. Recorder components write
 * each callback into one shared list, which the tests compare with the expected sequence.
 * Destruction and scene loads asked for during a frame take effect at its end, so the tests tick
 * the world before they look for the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/SceneRegistry.h"
#include "engine/World.h"

namespace {
// Shared by all recorders and not reset between tests, so a test that compares it has to clear it
// first.
std::vector<std::string> g_calls;

// Writes its id and the callback's name for each call. The id tells several recorders in one world
// apart.
class Recorder : public Component {
 public:
  std::string id;
  explicit Recorder(std::string i = "r") : id(std::move(i)) {}
  void Ping() { g_calls.push_back(id + ".Ping"); }
  BL_OPERATIONS(Recorder, BL_OP(Recorder, Ping))

 protected:
  void Awake() override { g_calls.push_back(id + ".Awake"); }
  void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
  void Start() override { g_calls.push_back(id + ".Start"); }
  void Step(float) override {
    // Only the first step is written, and Frame does likewise. A tick may hold several steps, such
    // as two in 0.05 seconds, and the expected lists would otherwise depend on its length.
    if (!stepped_) {
      g_calls.push_back(id + ".Step");
      stepped_ = true;
    }
  }
  void Frame(float) override {
    if (!framed_) {
      g_calls.push_back(id + ".Frame");
      framed_ = true;
    }
  }
  void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }

 private:
  bool stepped_ = false, framed_ = false;
};

using Calls = std::vector<std::string>;

TEST(Lifecycle, OrderAcrossCreationActivationAndDestruction) {
  g_calls.clear();
  World world;
  GameObject* parent = world.CreateObject("parent");
  GameObject* child = world.CreateObject("child", &parent->transform());
  child->AddComponent<Recorder>("c");
  EXPECT_EQ(g_calls, (Calls{"c.Awake", "c.OnEnable"}));

  world.Tick(0.02f);  // one step and one frame: Start comes before both
  EXPECT_EQ(g_calls, (Calls{"c.Awake", "c.OnEnable", "c.Start", "c.Step", "c.Frame"}));

  g_calls.clear();
  parent->SetActive(false);
  // Switching the parent off silences the child without touching the child's own flag, so the
  // child comes back with the parent.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  parent->SetActive(true);
  // Start is missing here because it runs once in a component's life, not at each activation.
  EXPECT_EQ(g_calls, (Calls{"c.OnDisable", "c.OnEnable"}));

  g_calls.clear();
  world.Destroy(parent);
  EXPECT_EQ(world.Find("child"), child);  // still there until the frame ends
  // A tick of no length still ends the frame and carries out the destruction, without a step or a
  // delay of its own.
  world.Tick(0.0f);
  EXPECT_EQ(g_calls, (Calls{"c.OnDisable", "c.OnDestroy"}));
  EXPECT_EQ(world.Find("child", true), nullptr);
}

TEST(Lifecycle, InactiveObjectAwakesAtFirstActivationAndBuildWaitsForWholeTree) {
  g_calls.clear();
  World world;
  GameObject* g = world.CreateObject("sleeper");
  // The object is switched off before the component is added; otherwise Awake would run at once.
  g->SetActive(false);
  g->AddComponent<Recorder>("s");
  EXPECT_TRUE(g_calls.empty());
  {
    // Inside the scope nothing wakes. When it closes, each component gets Awake and OnEnable
    // together before the next one's turn.
    World::BuildScope scope(world);
    GameObject* h = world.CreateObject("built");
    h->AddComponent<Recorder>("a");
    h->AddComponent<Recorder>("b");
    EXPECT_TRUE(g_calls.empty());
  }
  EXPECT_EQ(g_calls, (Calls{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  g_calls.clear();
  g->SetActive(true);
  EXPECT_EQ(g_calls, (Calls{"s.Awake", "s.OnEnable"}));
}

TEST(Lifecycle, DisabledComponentStartsOnlyOnceEnabled) {
  g_calls.clear();
  World world;
  auto* r = world.CreateObject("g")->AddComponent<Recorder>("r");
  r->setEnabled(false);
  world.Tick(0.05f);
  // Awake and OnEnable ran when the component was added, before it could be disabled. The tick
  // then gives it no Start, Step or Frame.
  EXPECT_EQ(g_calls, (Calls{"r.Awake", "r.OnEnable", "r.OnDisable"}));
  r->setEnabled(true);
  world.Tick(0.02f);
  EXPECT_EQ(g_calls.back(), "r.Frame");
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "r.Start"), 1);
}

TEST(Lifecycle, DelayedDestructionAndWeakReferences) {
  World world;
  GameObject* g = world.CreateObject("enemy");
  Ref<GameObject> ref(g);
  world.Destroy(g, 1.0f);
  // 59 frames make about 0.98 seconds, just short of the delay. Two more are run below, since
  // rounding may leave the sixtieth a hair under the full second.
  for (int i = 0; i < 59; ++i) world.Tick(1.0f / 60);
  EXPECT_TRUE(ref);
  world.Tick(1.0f / 60);
  world.Tick(1.0f / 60);
  EXPECT_FALSE(ref);
}

TEST(Lifecycle, FindByTagNameAndType) {
  World world;
  GameObject* a = world.CreateObject("a");
  a->tag = "Player";
  a->AddComponent<Recorder>();
  GameObject* b = world.CreateObject("b");
  b->tag = "Player";
  b->SetActive(false);
  // Inactive objects are passed over unless the extra argument asks for them, so only the first of
  // the two tagged objects counts here.
  EXPECT_EQ(world.FindWithTag("Player"), a);
  EXPECT_EQ(world.FindGameObjectsWithTag("Player").size(), 1u);
  EXPECT_EQ(world.FindGameObjectsWithTag("Player", true).size(), 2u);
  EXPECT_EQ(world.Find("b"), nullptr);
  EXPECT_EQ(world.FindObjectOfType<Recorder>(), a->GetComponent<Recorder>());
}

TEST(Operations, SendMessageCallsByNameOnEveryComponent) {
  g_calls.clear();
  World world;
  GameObject* g = world.CreateObject("g");
  g->AddComponent<Recorder>("x");
  g->AddComponent<Recorder>("y");
  // Drops the entries from waking up, so that only the message's calls are compared.
  g_calls.clear();
  EXPECT_TRUE(g->SendMessage("Ping"));
  // The result is false when no component knows the name.
  EXPECT_FALSE(g->SendMessage("Pong"));
  EXPECT_EQ(g_calls, (Calls{"x.Ping", "y.Ping"}));
}

TEST(Scenes, LoadKeepsPersistentObjectsAndEndsTheRest) {
  g_calls.clear();
  SceneRegistry::RegisterScene("TestA", 900, [](World& w) {
    w.CreateObject("levelThing")->AddComponent<Recorder>("level");
    GameObject* keep = w.CreateObject("keeper");
    keep->AddComponent<Recorder>("keep");
    w.DontDestroyOnLoad(keep);
    return true;
  });
  SceneRegistry::RegisterScene("TestB", 901, [](World& w) {
    w.CreateObject("other");
    return true;
  });
  World world;
  ASSERT_TRUE(world.LoadSceneNow("TestA"));
  EXPECT_EQ(world.sceneBuildIndex(), 900);
  // The first scene's waking is dropped, and only what the change of scene causes is counted.
  g_calls.clear();
  EXPECT_TRUE(world.LoadScene("TestB"));
  EXPECT_NE(world.Find("levelThing"), nullptr);  // the load waits for the end of the frame
  world.Tick(1.0f / 60);
  EXPECT_EQ(world.sceneName(), "TestB");
  EXPECT_EQ(world.Find("levelThing"), nullptr);
  EXPECT_NE(world.Find("keeper"), nullptr);
  EXPECT_NE(world.Find("other"), nullptr);
  // The level's object is destroyed exactly once, and the kept one not at all.
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "level.OnDestroy"), 1);
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "keep.OnDestroy"), 0);
  EXPECT_FALSE(world.LoadScene("NoSuchScene"));
}
}  // namespace

namespace {
class Spawner : public Component {
 public:
  int power = 1;
  bool awakeSawPower = false;

 protected:
  // Compares with the default of 1, so it is true only if the template's value was copied before
  // Awake ran.
  void Awake() override { awakeSawPower = power != 1; }
};

// The clone is built by running the prefab again and then takes over what was changed on the
// template: fields, tag, scale and the inactive state. The position given to Clone is used instead
// of the template's.
TEST(Prefabs, CloningATemplateBuildsFromItsPrefabWithTheFieldsSetOnIt) {
  SceneRegistry::RegisterPrefab("TestSpawner", [](World& w, Transform* parent) {
    GameObject* g = w.CreateObject("spawner", parent);
    g->AddComponent<Spawner>();
    w.CreateObject("child", &g->transform());
    return g;
  });
  World world;
  GameObject* templ = world.Instantiate("TestSpawner");
  ASSERT_NE(templ, nullptr);
  templ->GetComponent<Spawner>()->power = 7;
  templ->tag = "Weapon";
  templ->transform().setLocalScale({-1, 1, 1});
  templ->SetActive(false);

  GameObject* copy = world.Clone(*templ, nullptr, Vector3{2, 3, 0});
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetComponent<Spawner>()->power, 7);
  EXPECT_EQ(copy->tag, "Weapon");
  EXPECT_EQ(copy->transform().localScale().x, -1);
  EXPECT_EQ(copy->transform().position(), (Vector3{2, 3, 0}));
  EXPECT_FALSE(copy->activeSelf());
  // The child comes from the prefab's builder alone; copying the template's child as well would
  // make two.
  EXPECT_EQ(copy->transform().childCount(), 1);
  copy->SetActive(true);
  EXPECT_TRUE(copy->GetComponent<Spawner>()->awakeSawPower);  // fields are in place before Awake
  EXPECT_EQ(world.Instantiate("NoSuchPrefab"), nullptr);
}
}  // namespace
