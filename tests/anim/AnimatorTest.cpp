#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// Steps of 1/16 s against clips of 8 frames per second: two ticks a frame, all exact in binary.
constexpr float kTick = 1.0f / 16;

void LoadTestSprites() {
  static bool loaded = [] {
    std::string art = "sheet animtest\nunits_per_pixel 1\npalette\na ff0000\nend\n";
    for (int i = 0; i < 6; ++i) art += "sprite anim_test_" + std::to_string(i) + " 1x1\na\nend\n";
    return SpriteLibrary::LoadText(art, "animtest.art");
  }();
  ASSERT_TRUE(loaded);
}

std::string SpriteName(const SpriteRenderer& r) { return r.sprite ? r.sprite->name : std::string("none"); }

// Counts the operations the clips call; two on one object show that events reach every component.
class Listener : public Component {
 public:
  int dieObj = 0, beat = 0;
  bool switchOffOnDie = false;
  void DieObj() {
    ++dieObj;
    if (switchOffOnDie) gameObject().SetActive(false);
  }
  void Beat() { ++beat; }
  BL_OPERATIONS(Listener, BL_OP(Listener, DieObj), BL_OP(Listener, Beat))
};

AnimationClip Clip(std::string name, std::vector<std::string> sprites, bool loop, float fps = 8) {
  AnimationClip c;
  c.name = std::move(name);
  c.sprites = std::move(sprites);
  c.loop = loop;
  c.frameRate = fps;
  return c;
}

// Idle and Walk loop; Jump and Flat play once, Flat calling DieObj at its last frame (3, at 0.375 s).
std::shared_ptr<AnimatorController> WalkerSet(const std::string& name = "walker") {
  auto set = std::make_shared<AnimatorController>(name);
  set->AddParameter("Walk", ParameterType::Trigger);
  set->AddParameter("Jump", ParameterType::Trigger);
  set->AddParameter("Grounded", ParameterType::Bool, true);
  set->AddParameter("Flat", ParameterType::Bool);
  set->AddClip(Clip("idle", {"anim_test_0"}, true));
  AnimationClip walk = Clip("walk", {"anim_test_1", "anim_test_2"}, true);
  walk.events.push_back({0, "Beat"});
  set->AddClip(walk);
  set->AddClip(Clip("jump", {"anim_test_3", "anim_test_3"}, false));
  AnimationClip flat = Clip("flat", {"anim_test_4", "anim_test_4", "anim_test_4", "anim_test_5"}, false);
  flat.events.push_back({3, "DieObj"});
  set->AddClip(flat);
  set->AddState("Idle", "idle");
  set->AddState("Walk", "walk");
  set->AddState("Jump", "jump");
  set->AddState("Flat", "flat");
  set->SetDefaultState("Idle");
  EXPECT_TRUE(set->AddTransition("Idle", "Walk", {"Walk"}));
  EXPECT_TRUE(set->AddTransition("any", "Jump", {"Jump"}));
  EXPECT_TRUE(set->AddTransition("Jump", "Idle", {"Grounded"}, /*atEnd=*/true));
  EXPECT_TRUE(set->AddTransition("Idle", "Flat", {"Flat"}));
  EXPECT_TRUE(set->AddTransition("Walk", "Flat", {"Flat"}));
  EXPECT_TRUE(set->AddTransition("Flat", "Idle", {"!Flat"}));
  return set;
}

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    Log::ClearCaptured();
    LoadTestSprites();
    object = world.CreateObject("walker");
    renderer = object->AddComponent<SpriteRenderer>();
    listener = object->AddComponent<Listener>();
    second = object->AddComponent<Listener>();
    animator = object->AddComponent<Animator>(WalkerSet());
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) world.Tick(kTick);
  }

  World world;
  GameObject* object = nullptr;
  SpriteRenderer* renderer = nullptr;
  Listener* listener = nullptr;
  Listener* second = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TriggersMoveBetweenStatesAndAreUsedUp) {
  EXPECT_EQ(animator->stateName(), "Idle");
  EXPECT_EQ(SpriteName(*renderer), "anim_test_0");  // the pose shows from the start

  animator->SetTrigger("Walk");
  Ticks(1);
  EXPECT_EQ(animator->stateName(), "Walk");
  EXPECT_FALSE(animator->IsTriggerSet("Walk"));
  EXPECT_EQ(SpriteName(*renderer), "anim_test_1");
  Ticks(1);  // 0.125 s: the second frame
  EXPECT_EQ(SpriteName(*renderer), "anim_test_2");
  Ticks(2);  // 0.25 s: looped
  EXPECT_EQ(SpriteName(*renderer), "anim_test_1");

  // No transition out of Walk wants Walk: the trigger waits, not lapsing with the frame.
  animator->SetTrigger("Walk");
  Ticks(5);
  EXPECT_TRUE(animator->IsTriggerSet("Walk"));
  animator->Play("Idle");
  EXPECT_EQ(SpriteName(*renderer), "anim_test_0");  // Play shows the new state at once
  Ticks(1);
  EXPECT_EQ(animator->stateName(), "Walk");  // the waiting trigger took it straight back
  EXPECT_FALSE(animator->IsTriggerSet("Walk"));

  // A trigger reset before it is used moves nothing.
  animator->Play("Idle");
  animator->SetTrigger("Walk");
  animator->ResetTrigger("Walk");
  Ticks(2);
  EXPECT_EQ(animator->stateName(), "Idle");
}

TEST_F(AnimatorTest, AnyStateTransitionsAndWaitingForTheClipsEnd) {
  animator->SetTrigger("Jump");
  Ticks(1);
  EXPECT_EQ(animator->stateName(), "Jump");

  // Jump is not re-entered from itself, so a second trigger waits and the clip plays on.
  animator->SetTrigger("Jump");
  Ticks(1);
  EXPECT_EQ(animator->stateName(), "Jump");
  EXPECT_FLOAT_EQ(animator->stateTime(), 2 * kTick);
  EXPECT_TRUE(animator->IsTriggerSet("Jump"));
  animator->ResetTrigger("Jump");

  // Jump -> Idle waits for the end of the 0.25 s clip, and for Grounded.
  animator->SetBool("Grounded", false);
  Ticks(6);
  EXPECT_EQ(animator->stateName(), "Jump");
  EXPECT_GE(animator->normalizedTime(), 1.0f);
  animator->SetBool("Grounded", true);
  Ticks(1);
  EXPECT_EQ(animator->stateName(), "Idle");

  // From Walk too; a set that lets Jump restart itself starts it over.
  animator->SetTrigger("Walk");
  Ticks(1);
  animator->SetTrigger("Jump");
  Ticks(1);
  EXPECT_EQ(animator->stateName(), "Jump");

  auto restart = WalkerSet("restart");
  restart->AddParameter("Again", ParameterType::Trigger);
  ASSERT_TRUE(restart->AddTransition("any", "Jump", {"Again"}, false, /*toSelf=*/true));
  animator->SetController(restart);
  Ticks(2);
  animator->SetTrigger("Again");
  Ticks(1);
  EXPECT_EQ(animator->stateName(), "Jump");
  EXPECT_FLOAT_EQ(animator->stateTime(), kTick);
}

TEST_F(AnimatorTest, BoolConditionsHoldWhileTheValueHolds) {
  animator->SetBool("Flat", true);
  Ticks(1);
  EXPECT_EQ(animator->stateName(), "Flat");
  EXPECT_TRUE(animator->GetBool("Flat"));  // a bool is not used up
  animator->SetBool("Flat", false);
  Ticks(1);
  EXPECT_EQ(animator->stateName(), "Idle");

  // A trigger is no bool and a bool no trigger; a name the set lacks moves nothing.
  animator->SetTrigger("Flat");
  animator->SetBool("Walk", true);
  animator->SetTrigger("Run");
  Ticks(1);
  EXPECT_EQ(animator->stateName(), "Idle");
  EXPECT_TRUE(Log::Contains("walker: Flat is a bool, not a trigger"));
  EXPECT_TRUE(Log::Contains("walker has no parameter Run"));
  EXPECT_FALSE(animator->Play("Swim"));
  EXPECT_TRUE(Log::Contains("walker has no state Swim"));
}

TEST_F(AnimatorTest, LastFrameEventFiresOncePerPlayOnEveryComponent) {
  animator->SetBool("Flat", true);
  Ticks(6);  // 0.375 s is reached at the sixth tick; the frame shows, its event comes with the next
  EXPECT_EQ(SpriteName(*renderer), "anim_test_5");
  EXPECT_EQ(listener->dieObj, 0);
  Ticks(1);
  EXPECT_EQ(listener->dieObj, 1);
  EXPECT_EQ(second->dieObj, 1);
  Ticks(60);  // the clip rests on its last frame
  EXPECT_EQ(listener->dieObj, 1);
  EXPECT_EQ(SpriteName(*renderer), "anim_test_5");

  // Played again, it calls again, once.
  animator->Play("Flat");
  Ticks(60);
  EXPECT_EQ(listener->dieObj, 2);
}

TEST_F(AnimatorTest, LoopEventsFireEachPlayAndDieObjCanSwitchTheObjectOff) {
  animator->SetTrigger("Walk");
  Ticks(12);  // 0.75 s of a 0.25 s loop: plays starting at 0, 0.25 and 0.5
  EXPECT_EQ(listener->beat, 3);
  Ticks(1);
  EXPECT_EQ(listener->beat, 4);

  // The event switches the object off: the animator stops there and starts afresh when it is back.
  listener->switchOffOnDie = true;
  animator->SetBool("Flat", true);
  Ticks(40);
  EXPECT_FALSE(object->activeSelf());
  EXPECT_EQ(listener->dieObj, 1);
  object->SetActive(true);
  EXPECT_EQ(animator->stateName(), "Idle");
  EXPECT_FALSE(animator->GetBool("Flat"));
  EXPECT_TRUE(animator->GetBool("Grounded"));
  Ticks(40);
  EXPECT_EQ(listener->dieObj, 1);
}

TEST_F(AnimatorTest, SwappingTheSetKeepsParametersByNameAndTheStateWhereItCan) {
  animator->SetTrigger("Walk");
  Ticks(3);
  animator->SetBool("Grounded", false);

  // The fire set: the same protocol with other pictures.
  auto fire = std::make_shared<AnimatorController>("walker_fire");
  fire->AddParameter("Walk", ParameterType::Trigger);
  fire->AddParameter("Jump", ParameterType::Trigger);
  fire->AddParameter("Grounded", ParameterType::Bool, true);
  fire->AddParameter("Flat", ParameterType::Trigger);  // another kind: not carried over
  fire->AddClip(Clip("idle", {"anim_test_3"}, true));
  fire->AddClip(Clip("walk", {"anim_test_4", "anim_test_5"}, true));
  fire->AddState("Idle", "idle");
  fire->AddState("Walk", "walk");
  fire->AddTransition("any", "Idle", {"Jump"});

  animator->SetBool("Flat", true);  // asked for in the same frame as the swap
  animator->SetTrigger("Jump");
  animator->SetController(fire);
  EXPECT_EQ(animator->stateName(), "Walk");
  EXPECT_FLOAT_EQ(animator->stateTime(), 3 * kTick);  // the walk cycle goes on
  EXPECT_EQ(SpriteName(*renderer), "anim_test_5");
  EXPECT_FALSE(animator->GetBool("Grounded"));
  EXPECT_TRUE(animator->IsTriggerSet("Jump"));
  EXPECT_FALSE(animator->IsTriggerSet("Flat"));
  Ticks(1);
  EXPECT_EQ(animator->stateName(), "Idle");

  // Back to a set without the current state's twin: its default state begins.
  auto tiny = std::make_shared<AnimatorController>("tiny");
  tiny->AddParameter("Grounded", ParameterType::Bool, true);
  tiny->AddClip(Clip("stand", {"anim_test_0"}, true));
  tiny->AddState("Stand", "stand");
  animator->SetController(tiny);
  EXPECT_EQ(animator->stateName(), "Stand");
  EXPECT_EQ(animator->stateTime(), 0.0f);
  EXPECT_FALSE(animator->GetBool("Grounded"));
}

TEST_F(AnimatorTest, GameClockFreezesItTheRealClockDoesNot) {
  animator->SetBool("Grounded", false);  // keeps Jump playing past its end
  animator->SetTrigger("Walk");
  Ticks(1);
  world.setTimeScale(0);
  animator->SetTrigger("Jump");
  Ticks(10);
  EXPECT_EQ(animator->stateName(), "Walk");  // no time, no transitions
  EXPECT_FLOAT_EQ(animator->stateTime(), kTick);
  int beats = listener->beat;

  animator->clock = Clock::Real;
  Ticks(2);
  EXPECT_EQ(animator->stateName(), "Jump");
  EXPECT_FLOAT_EQ(animator->stateTime(), 2 * kTick);
  EXPECT_EQ(listener->beat, beats);

  animator->clock = Clock::Game;
  animator->speed = 2;
  world.setTimeScale(1);
  Ticks(1);
  EXPECT_FLOAT_EQ(animator->stateTime(), 4 * kTick);
}

TEST_F(AnimatorTest, KeysMoveAndScaleFromWhereTheObjectStands) {
  auto bump = std::make_shared<AnimatorController>("bump");
  bump->AddParameter("Hit", ParameterType::Trigger);
  bump->AddClip(Clip("rest", {"anim_test_0"}, true));
  AnimationClip up = Clip("up", {"anim_test_1"}, false);
  up.position = {{0, {0, 0}}, {2, {0, 0.5f}}, {4, {0, 0}}};
  up.scale = {{0, {1, 1}}, {2, {2, 0.5f}}};
  bump->AddClip(up);
  bump->AddState("Rest", "rest");
  bump->AddState("Up", "up");
  bump->AddTransition("Rest", "Up", {"Hit"});
  bump->AddTransition("Up", "Rest", {}, /*atEnd=*/true);

  GameObject* block = world.CreateObject("block");
  block->AddComponent<SpriteRenderer>();
  block->transform().setLocalPosition({3, 1, 5});
  block->transform().setLocalScale({-1, 1, 1});  // facing left
  auto* a = block->AddComponent<Animator>(bump);
  a->SetTrigger("Hit");
  Ticks(4);  // 0.25 s: frame 2
  Vector3 p = block->transform().localPosition();
  EXPECT_FLOAT_EQ(p.x, 3);
  EXPECT_FLOAT_EQ(p.y, 1.5f);
  EXPECT_FLOAT_EQ(p.z, 5);
  EXPECT_EQ(block->transform().localScale(), (Vector3{-2, 0.5f, 1}));

  // Code moves and turns the block meanwhile: the keys go on from there.
  block->transform().setLocalPosition(block->transform().localPosition() + Vector3{1, 0, 0});
  block->transform().setLocalScale({2, 0.5f, 1});
  Ticks(2);  // frame 3: halfway down
  EXPECT_FLOAT_EQ(block->transform().localPosition().x, 4);
  EXPECT_FLOAT_EQ(block->transform().localPosition().y, 1.25f);
  EXPECT_FLOAT_EQ(block->transform().localScale().x, 2);

  Ticks(4);  // back at rest, where the code put it, facing right
  EXPECT_EQ(a->stateName(), "Rest");
  EXPECT_EQ(block->transform().localPosition(), (Vector3{4, 1, 5}));
  EXPECT_EQ(block->transform().localScale(), (Vector3{1, 1, 1}));
}

TEST(AnimationLibrary, ReadsSetsFromJsonAndNamesTheFaults) {
  Log::SetQuiet(true);
  Log::ClearCaptured();
  LoadTestSprites();
  const char* text = R"({
    "triggers": ["Walk"], "bools": {"Flat": false},
    "clips": {
      "walk": {"fps": 8, "frames": ["anim_test_1", "anim_test_2"]},
      "flat": {"fps": 8, "loop": false, "frames": ["anim_test_4"], "length": 4, "events": [[3, "DieObj"]],
               "scale": [[0, 1, 1], [2, 1, 0.3]]}
    },
    "states": {"Walk": "walk", "Flat": {"clip": "flat", "speed": 2}},
    "default": "Walk",
    "transitions": [{"from": "any", "to": "Flat", "when": ["Flat"]},
                    {"from": "Flat", "to": "Walk", "when": ["!Flat", "Walk"]}]
  })";
  auto set = AnimationLibrary::LoadText(text, "data/anim/json_walker.json");
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(AnimationLibrary::Find("json_walker"), set);
  EXPECT_EQ(set->states()[static_cast<size_t>(set->FindState("Flat"))].speed, 2.0f);
  EXPECT_EQ(set->clips()[static_cast<size_t>(set->FindClip("flat"))].frameCount(), 4);
  EXPECT_EQ(set->transitions().size(), 2u);
  EXPECT_FALSE(Log::Contains("ERROR"));

  World world;
  GameObject* g = world.CreateObject("g");
  auto* r = g->AddComponent<SpriteRenderer>();
  auto* l = g->AddComponent<Listener>();
  auto* a = g->AddComponent<Animator>(AnimationLibrary::Find("json_walker"));
  a->SetBool("Flat", true);
  for (int i = 0; i < 30; ++i) world.Tick(kTick);
  EXPECT_EQ(a->stateName(), "Flat");
  EXPECT_EQ(l->dieObj, 1);
  EXPECT_EQ(SpriteName(*r), "anim_test_4");
  EXPECT_FLOAT_EQ(g->transform().localScale().y, 0.3f);

  struct Bad {
    const char* json;
    const char* says;
    bool loads;  // what was right still loads
  };
  const Bad bad[] = {
      {"{\"clips\": ", "not JSON", false},
      {"[1, 2]", "an animation set is a JSON object", false},
      {R"({"clips": {}})", "'clips' must name at least one clip", false},
      {R"({"clips": {"a": {"frames": ["anim_test_0"]}}, "transitions": [{"from": "a", "to": "b"}]})",
       "transition a -> b names a state it does not have", true},
      {R"({"clips": {"a": {"frames": ["anim_test_0"], "fps": "fast"}}})", "unknown or mistyped field 'fps'", true},
      {R"({"triggers": ["T"], "clips": {"a": {}}, "transitions": [{"from": "any", "to": "a", "when": ["!T"]}]})",
       "a trigger cannot be wanted unset", true},
      {R"({"clips": {"a": {"events": [["x", "DieObj"]]}}})", "an event is [frame, \"Operation\"]", true},
  };
  for (const Bad& b : bad) {
    Log::ClearCaptured();
    auto loaded = AnimationLibrary::LoadText(b.json, "data/anim/broken.json");
    EXPECT_EQ(loaded != nullptr, b.loads) << b.json;
    EXPECT_TRUE(Log::Contains(b.says)) << b.json;
    EXPECT_TRUE(Log::Contains(b.loads ? "broken" : "data/anim/broken.json")) << b.json;
  }
}

TEST(AnimationLibrary, LoadsAFolderInNameOrder) {
  Log::SetQuiet(true);
  auto dir = std::filesystem::temp_directory_path() / ("bl_anim_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "b_set.json") << R"({"clips": {"b": {"frames": ["anim_test_0"]}}})";
  std::ofstream(dir / "a_set.json") << R"({"name": "b_set", "clips": {"a": {"frames": ["anim_test_0"]}}})";
  std::ofstream(dir / "notes.txt") << "not a set";
  EXPECT_TRUE(AnimationLibrary::LoadDirectory(dir.string()));
  // a_set.json calls itself b_set and comes first, so the real b_set.json replaces it.
  ASSERT_NE(AnimationLibrary::Find("b_set"), nullptr);
  EXPECT_EQ(AnimationLibrary::Find("b_set")->states()[0].name, "b");
  std::filesystem::remove_all(dir);
  EXPECT_FALSE(AnimationLibrary::LoadDirectory(dir.string()));
}

}  // namespace
