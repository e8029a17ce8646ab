#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AudioControler.h"
#include "core/ControlManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneRegistry.h"
#include "engine/World.h"
#include "engine/audio/AudioMixer.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "player/EventPlayer.h"
#include "scenes/LevelSkeleton.h"
#include "tests/support/FreshSavedProgress.h"

// Level 7 built headless on the level skeleton, with a hero and the three shop item templates, played
// frame by frame at 1/60 s with scripted touches. A reload builds a fresh level, reached again
// through parts().
class LevelHarness : public testing::Test {
 public:
  static constexpr int kLevel = 7;
  static constexpr float kFrame = 1.0f / 60;

  static void SetUpTestSuite() {
    Log::SetQuiet(true);
    SpriteLibrary::LoadDirectory(BRICKLEAP_SOURCE_DIR "/data/art");
    for (const char* item : {"ShopFlower", "ShopStar", "ShopMushroom"})
      SceneRegistry::RegisterPrefab(item, [item](World& w, Transform* parent) { return w.CreateObject(item, parent); });
    SceneRegistry::RegisterScene(std::to_string(kLevel), kLevel, [](World& w) {
      GameObject* hero = w.CreateObject("Player");
      hero->tag = "Player";
      hero->transform().setPosition({1.5f, 0.4f, 0});
      hero->AddComponent<EventPlayer>();
      LevelSkeleton::Options options;
      options.level = kLevel;
      options.hero = &hero->transform();
      s_parts = LevelSkeleton::Build(w, options);
      ControlManager& level = *s_parts.level;
      level.preFlower = Template(w, "ShopFlower");
      level.PreStar = Template(w, "ShopStar");
      level.PreRedmushroom = Template(w, "ShopMushroom");
      ++s_builds;
      return true;
    });
    LevelSkeleton::Register();
  }

  void SetUp() override {
    ControlManager::volummusic = RememberedVolume{};
    ControlManager::volumsound = RememberedVolume{};
    ControlManager::SetMuteMusic(false);
    ControlManager::SetMuteSound(false);
    world_.MakeCurrent();
  }
  void TearDown() override { ControlManager::StartPostPlayer = ControlManager::kNoCheckpoint; }

  // Loaded, and its first frame run (the controller's start).
  void Start() {
    world_.setTimeScale(1);  // a test may leave the last level paused
    ASSERT_TRUE(world_.LoadSceneNow(std::to_string(kLevel)));
    world_.Tick(kFrame);
  }
  // Through the intro: the curtain has opened and play is on.
  void StartAndPlay() {
    Start();
    Run(4.2f);
    ASSERT_TRUE(level().IsPlaying());
  }

  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) world_.Tick(kFrame);
  }
  // A finger down on the middle of the button, up again the next frame, and one frame after.
  void Tap(Button* button) {
    ASSERT_NE(button, nullptr);
    const Vector2 at = button->gameObject().GetComponent<Widget>()->LayoutRect().centre();
    Finger(TouchPhase::Began, at);
    Finger(TouchPhase::Ended, at);
    world_.Tick(kFrame);
  }
  void Finger(TouchPhase phase, Vector2 at) {
    InputFrame f;
    f.touches[0] = Touch{1, phase, at, {}, 0};
    f.touchCount = 1;
    world_.Service<Input>().PlayFrame(f);
    world_.Tick(kFrame);
  }
  void LoseFocus() {
    InputFrame f;
    f.focusLost = true;
    world_.Service<Input>().PlayFrame(f);
    world_.Tick(kFrame);
  }

  const LevelSkeleton::Parts& parts() const { return s_parts; }
  ControlManager& level() const { return *s_parts.level; }
  EventPlayer& hero() const { return *level().tranPlayer->gameObject().GetComponent<EventPlayer>(); }
  static bool Shown(const Ref<GameObject>& g) { return g && g->activeInHierarchy(); }
  static std::string Text(const Ref<Label>& l) { return l ? l->text() : "<none>"; }
  AudioRecorder& record() { return *world_.Service<AudioMixer>().recorder(); }
  // Copies of an item template handed out at the hero.
  int CountItems(const std::string& prefab) const {
    int n = 0;
    for (ControlManager* l : world_.FindObjectsOfType<ControlManager>())
      for (Transform* child : l->transform().children())
        if (child->gameObject().name == prefab + "(Clone)" && child->gameObject().activeInHierarchy()) ++n;
    return n;
  }

  static inline int s_builds = 0;

 protected:
  World world_{11};

 private:
  static Ref<GameObject> Template(World& w, const char* prefab) {
    GameObject* t = w.Instantiate(prefab);
    t->SetActive(false);
    return t;
  }
  static inline LevelSkeleton::Parts s_parts;
  FreshSavedProgress progress_;
};
