/*
 * Picks two neighbouring entries of GameData's promoted-games lists and shows them side by side.
 * Load() sets an item's name and link at once, while Download() delivers its icon some frames
 * later, so the texts do not wait for the pictures or depend on them.
 */
#include "ads_remote/PopupMoreGame.h"

#include "ads_remote/ClickItemMoreGame.h"
#include "core/EncryptManager.h"
#include "core/GameData.h"
#include "engine/GameObject.h"
#include "engine/Limits.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/TextureWidget.h"
#include "engine/web/WebRequest.h"

namespace {
constexpr float kIconSeconds = 10;
}  // namespace

void PopupMoreGame::Start() {
  const int length = GameData::lengtMoregame;
  const int a = world().random().Range(0, length);
  id01 = a;
  // Takes the next entry, or the previous one when a is the last: with 5 games, a = 2 gives 3 and
  // a = 4 gives 3.
  id02 = a < length - 1 ? a + 1 : a - 1;
  if (length == 0 || !internetConnected || !internetConnected()) {
    gameObject().SetActive(false);
    return;
  }
  // A single game makes the choice above -1, so both sides show entry 0.
  if (length == 1) id01 = id02 = 0;
  loadImage();
}

void PopupMoreGame::loadImage() {
  if (GameData::arrlinkimage.empty()) return;
  Load(itemLeft.get(), id01);
  Load(itemRight.get(), id02);
}

void PopupMoreGame::Load(ClickItemMoreGame* item, int index) {
  if (!item || index < 0 || index >= static_cast<int>(GameData::arrName.size())) return;
  const size_t i = static_cast<size_t>(index);
  // The index was checked against the names only, so the image and link lists get their own bounds
  // tests. A missing link is passed on as "".
  if (i < GameData::arrlinkimage.size()) GetImage(GameData::arrlinkimage[i], item->iconsp.get());
  item->LoadDataItem(GameData::arrName[i], i < GameData::arrlink.size() ? GameData::arrlink[i] : std::string());
}

void PopupMoreGame::GetImage(const std::string& imageUrl, TextureWidget* texture) {
  if (!texture || imageUrl.empty()) return;
  StartSequence(Download(imageUrl, Ref<TextureWidget>(texture)));
}

Sequence PopupMoreGame::Download(std::string url, Ref<TextureWidget> texture) {
  std::unique_ptr<WebRequest> request = WebRequest::Get(
      url, {.timeoutSeconds = kIconSeconds, .maxBytes = Limits::kPictureBytes});
  if (!request) co_return;
  while (!request->Poll()) co_await NextFrame{};
  if (!request->succeeded()) {
    Log::Error(DECODED("PopupMoreGame: no icon from ") + url);
    co_return;
  }
  // The popup's texture may be gone by the time the picture arrives.
  if (TextureWidget* t = texture.get()) {
    const auto bytes = request->bytes();
    t->LoadFromBytes(bytes.data(), bytes.size());
  }
}

std::string PopupMoreGame::GetHtmlFromUri(const std::string& resource) {
  std::unique_ptr<WebRequest> request = WebRequest::Get(resource);
  request->Wait();
  const long status = request->statusCode();
  if (request->error() != WebError::None || status < 200 || status > 298) return {};
  return request->text().substr(0, 80);
}
