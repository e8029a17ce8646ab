#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

// Takes the remote settings as they arrive: the video-interstitial interval and the promoted-games
// list. One instance lives across scene loads; a second one met in a later scene removes its object.
class RemoteSettingController : public Component {
 public:
  static RemoteSettingController* Instance() { return s_instance.get(); }

  void RemoteSettingsUpdated();
  void HandlerJsonData();
  // Fills GameData's list from a JSON array of {"name", "link", "image"}; any other text leaves the
  // list as it was.
  static void ParseJson(const std::string& strJson);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int listener_ = 0;
  static inline Ref<RemoteSettingController> s_instance;
};
