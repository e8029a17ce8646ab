#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

class Label;
class TextureWidget;

// One promoted game of the more-games popup: its icon, its name, and the store page a tap opens.
class ClickItemMoreGame : public Component {
 public:
  // The game's own store page, until a list names another.
  static constexpr const char* kOwnPage = "https://brickleap.example/store";

  Ref<TextureWidget> iconsp;
  Ref<Label> lbnam;
  std::string _link = kOwnPage;

  // The link comes from downloaded data: only an http or https address is kept.
  void LoadDataItem(const std::string& name, const std::string& link);
  void OnClick();
};
