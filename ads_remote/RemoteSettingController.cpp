/*
 * Copies the remote settings into GameData whenever the RemoteSettings service reports an update.
 * Awake() registers the listener, RemoteSettingsUpdated() stores the interval, and
 * HandlerJsonData() passes the games text to ParseJson(), which replaces the lists that
 * PopupMoreGame reads. OnDestroy() takes the listener off again.
 */
#include "ads_remote/RemoteSettingController.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/Common.h"
#include "core/EncryptManager.h"
#include "core/GameData.h"
#include "engine/GameObject.h"
#include "engine/Limits.h"
#include "engine/Log.h"
#include "engine/OutsideInput.h"
#include "engine/World.h"
#include "engine/web/RemoteSettings.h"

namespace {
// A text member, or "" when it is missing or not text.
std::string TextOf(const nlohmann::json& entry, const char* member) {
  if (!entry.is_object()) return {};
  auto it = entry.find(member);
  // The type is tested first because get<std::string>() throws on a number or other non-text
  // value.
  return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

void RemoteSettingController::Awake() {
  if (RemoteSettingController* first = s_instance.get(); first && first != this) {
    world().Destroy(&gameObject());
    return;
  }
  s_instance.Reset(this);
  world().DontDestroyOnLoad(&gameObject());
  // From creation, so the first notification (the start-up fetch) is not missed.
  Ref<RemoteSettingController> self(this);
  listener_ = world().Service<RemoteSettings>().AddUpdatedListener([self] {
    if (RemoteSettingController* c = self.get()) c->RemoteSettingsUpdated();
  });
}

void RemoteSettingController::OnDestroy() {
  // A duplicate that left Awake() early still has 0 here and removes nothing, so the first
  // instance's listener stays. The service is looked up with a null test, so teardown does not
  // depend on it still being there.
  if (listener_ != 0)
    if (RemoteSettings* remote = world().FindService<RemoteSettings>()) remote->RemoveUpdatedListener(listener_);
  listener_ = 0;
}

void RemoteSettingController::RemoteSettingsUpdated() {
  const RemoteSettings& remote = world().Service<RemoteSettings>();
  // Common::CountTimeAndroid is the fallback when the settings hold no such value.
  GameData::SetCountTimeAndroid(remote.GetInt("CountTimeAndroid", Common::CountTimeAndroid));
  HandlerJsonData();
}

void RemoteSettingController::HandlerJsonData() {
  ParseJson(world().Service<RemoteSettings>().GetString("MoreGameAndroid", GameData::DataAsJson()));
}

void RemoteSettingController::ParseJson(const std::string& strJson) {
  Log::Info("Run ParseJson " + strJson);
  // This reason stands for text that parses but is not an array, such as an object.
  std::string why = "is not a JSON array";
  const nlohmann::json root = OutsideInput::ParseJson(strJson, Limits::kMoreGamesBytes, why);
  if (!root.is_array()) {
    Log::Error(DECODED("RemoteSettingController: the more-games list ") + why + DECODED("; keeping the last one"));
    return;
  }
  const size_t n = std::min(root.size(), Limits::kMoreGames);
  if (root.size() > n)
    Log::Error("RemoteSettingController: the more-games list has " + std::to_string(root.size()) +
               " games; keeping the first " + std::to_string(n));
  // Built aside and moved in at the end, so the three lists and the count change together. They
  // must keep equal lengths, since one index addresses the same game in all three.
  std::vector<std::string> names(n), links(n), images(n);
  for (size_t i = 0; i < n; ++i) {
    const nlohmann::json& entry = root[i];
    // The entry is logged but keeps its place with three empty texts, so later games hold the same
    // index in each list.
    if (!entry.is_object())
      Log::Error(DECODED("RemoteSettingController: more-games entry ") + std::to_string(i) +
                 DECODED(" is not an object"));
    names[i] = TextOf(entry, "name");
    links[i] = TextOf(entry, "link");
    images[i] = TextOf(entry, "image");
    Log::Info("RUN NAME MORE" + names[i]);
  }
  // An empty array also gets here: it clears the lists and sets the length to 0, which makes the
  // popup hide itself when it next starts.
  GameData::arrName = std::move(names);
  GameData::arrlink = std::move(links);
  GameData::arrlinkimage = std::move(images);
  GameData::lengtMoregame = static_cast<int>(n);
}
