/*
 * Checks the settings store every frame, retries failed saves and shows one short notice. The
 * object outlives scene loads, so its retry timer and told_ hold for the whole run.
 */
#include "front_end/SaveWatch.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/store/SettingsStore.h"
#include "engine/text/Translate.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiKit.h"

SaveWatch* SaveWatch::Attach(World& world) {
  GameObject* root = UiKit::Root(world, "SaveWatch", 1000);
  world.DontDestroyOnLoad(root);
  auto* watch = root->AddComponent<SaveWatch>();
  Label* line = UiKit::Text(&root->transform(), _(kNotice), {0.5f, 0}, {0, 40}, 3, UiKit::kGold);
  // Hidden until Frame first finds the store not saving.
  line->gameObject().SetActive(false);
  watch->notice = line;
  return watch;
}

void SaveWatch::Frame(float) {
  // On the real clock: a paused game still retries, and the notice still goes.
  const float dt = world().time().unscaledDeltaTime;
  Label* line = notice.get();
  // shownFor_ grows only while the notice is visible, because the tests before it stop the
  // addition.
  if (line && line->gameObject().activeSelf() && (shownFor_ += dt) >= kNoticeSeconds)
    line->gameObject().SetActive(false);
  SettingsStore& store = SettingsStore::Current();
  if (!store.notSaving()) {
    // A later failure thus waits the full interval before its first retry.
    sinceRetry_ = 0;
    return;
  }
  if (!told_) {
    told_ = true;
    Log::Error(std::string("settings: ") + kNotice + " (" + store.Describe() + "); telling the player once");
    if (line) line->gameObject().SetActive(true);
  }
  if ((sinceRetry_ += dt) >= kRetrySeconds) {
    sinceRetry_ = 0;
    store.Flush();
  }
}
