/*
 * Puts a promoted game's name on its label and keeps the link for a tap; a link that fails the
 * web-address test is replaced by kOwnPage, so no earlier link lingers.
 */
#include "ads_remote/ClickItemMoreGame.h"

#include "core/EncryptManager.h"
#include "engine/Log.h"
#include "engine/ui/Label.h"
#include "engine/web/UrlOpener.h"
#include "engine/web/WebRequest.h"

void ClickItemMoreGame::LoadDataItem(const std::string& name, const std::string& link) {
  if (Label* l = lbnam.get()) l->SetText(name);
  if (WebRequest::IsWebUrl(link)) {
    _link = link;
  } else {
    Log::Error(DECODED("ClickItemMoreGame: not a web address, keeping the game's own page: '") + link + "'");
    _link = kOwnPage;
  }
}

void ClickItemMoreGame::OnClick() { UrlOpener::Open(_link); }
