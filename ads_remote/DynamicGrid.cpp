/*
 * Downloads a JSON list of games at start and clones the item template for its entries.
 * FetchList() polls the request once a frame, then hands the text to ParseJson(), which creates
 * the items and logs names and picture addresses. Pictures are a separate path: GetImage() starts
 * a Download() for a given widget, and ParseJson() does not call it.
 */
#include "ads_remote/DynamicGrid.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "core/EncryptManager.h"
#include "engine/GameObject.h"
#include "engine/Limits.h"
#include "engine/Log.h"
#include "engine/OutsideInput.h"
#include "engine/World.h"
#include "engine/ui/TextureWidget.h"
#include "engine/web/UrlOpener.h"
#include "engine/web/WebRequest.h"

namespace {
// Gives "" for an entry that is not an object and for a missing or non-text member. The
// is_string() test matters because get<std::string>() throws on other types, such as "name": 5.
std::string TextOf(const nlohmann::json& entry, const char* member) {
  if (!entry.is_object()) return {};
  auto it = entry.find(member);
  return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

void DynamicGrid::Start() { StartSequence(FetchList()); }

Sequence DynamicGrid::FetchList() {
  std::unique_ptr<WebRequest> request = WebRequest::Get(listAddress, {.maxBytes = Limits::kMoreGamesBytes});
  while (!request->Poll()) co_await NextFrame{};
  if (!request->succeeded()) {
    // Without an error text the status code is the reason, so a 404 can log "WWW Error: status
    // 404".
    const std::string why = request->errorText().empty() ? DECODED("status ") + std::to_string(request->statusCode())
                                                         : request->errorText();
    Log::Error("WWW Error: " + why);
    co_return;
  }
  Log::Info("WWW Ok!: " + request->text());
  ParseJson(request->text());
}

void DynamicGrid::ParseJson(const std::string& strJson) {
  Log::Info("x laf : " + strJson);
  std::string why;
  const nlohmann::json root = OutsideInput::ParseJson(strJson, Limits::kMoreGamesBytes, why);
  const nlohmann::json* list = nullptr;
  if (root.is_object())
    if (auto it = root.find("more_game"); it != root.end() && it->is_array()) list = &*it;
  // Covers refused text as well as JSON of another shape; why starts empty and is added only if
  // the parser filled it.
  if (!list) {
    Log::Error(DECODED("DynamicGrid: the list has no \"more_game\" array") + (why.empty() ? "" : " (it " + why + ")"));
    return;
  }
  if (list->size() > Limits::kMoreGames)
    Log::Error("DynamicGrid: the list has " + std::to_string(list->size()) + " games; showing the first " +
               std::to_string(Limits::kMoreGames));
  GameObject* templ = itemGo.get();
  for (size_t i = 0; i < list->size() && i < Limits::kMoreGames; ++i) {
    const nlohmann::json& entry = (*list)[i];
    // Without a template no item is made, but the entries are still logged.
    if (templ)
      if (GameObject* item = world().Clone(*templ, &transform())) {
        // Set explicitly so that a template kept hidden or scaled still gives visible items at
        // scale 1.
        item->transform().setLocalScale({1, 1, 1});
        item->SetActive(true);
        // The count is not reset, as a second list adds its items to those already there.
        ++items_;
      }
    Log::Info("Duwx lieu la " + TextOf(entry, "name"));
    Log::Info("URL IMAGE " + TextOf(entry, "image"));
  }
}

void DynamicGrid::GetImage(const std::string& imageUrl, TextureWidget* image) {
  if (!image || imageUrl.empty()) return;
  StartSequence(Download(imageUrl, Ref<TextureWidget>(image)));
}

// Both parameters are values because the sequence outlives the call that started it; a reference
// could dangle after the first wait.
Sequence DynamicGrid::Download(std::string url, Ref<TextureWidget> image) {
  std::unique_ptr<WebRequest> request = WebRequest::Get(url, {.maxBytes = Limits::kPictureBytes});
  while (!request->Poll()) co_await NextFrame{};
  if (!request->succeeded()) co_return;
  // The widget may have been destroyed during the download.
  if (TextureWidget* t = image.get()) {
    const auto bytes = request->bytes();
    t->LoadFromBytes(bytes.data(), bytes.size());
  }
}

void DynamicGrid::myFunctionForOnClickEvent(const std::string& url, int index) {
  Log::Info("CLIC " + url + ", " + std::to_string(index));
  UrlOpener::Open(url);
}
