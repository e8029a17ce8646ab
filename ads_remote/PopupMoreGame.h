#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"

class ClickItemMoreGame;
class TextureWidget;

// The more-games popup of the main menu: two entries of the promoted-games list, picked at random
// when it starts. Hidden while the list is empty or the run is offline.
class PopupMoreGame : public Component {
 public:
  // Whether the start-up test found the internet, asked when the popup starts; set by the menu's
  // builder. Unset counts as offline.
  std::function<bool()> internetConnected;

  Ref<ClickItemMoreGame> itemLeft, itemRight;
  int id01 = 0, id02 = 0;

  void loadImage();
  // Downloads one picture and puts it in the texture when it arrives; a failure leaves it as it was.
  void GetImage(const std::string& imageUrl, TextureWidget* texture);
  // A blocking GET: up to 80 characters of a 200-298 answer, else "". It stalls the caller, so no
  // screen uses it.
  static std::string GetHtmlFromUri(const std::string& resource);

 protected:
  void Start() override;

 private:
  Sequence Download(std::string url, Ref<TextureWidget> texture);
  void Load(ClickItemMoreGame* item, int index);
};
