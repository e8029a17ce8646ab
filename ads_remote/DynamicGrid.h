#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"

class GameObject;
class TextureWidget;

// A plain list builder for a promoted-games grid: it downloads the list from a fixed address and
// lays out one copy of its item template per entry, under its own object. No screen places it yet.
class DynamicGrid : public Component {
 public:
  static constexpr const char* kListAddress = "https://brickleap.example/configMoreGame.txt";

  int col = 0, row = 0;  // nothing reads them
  Ref<GameObject> itemGo;
  std::string listAddress = kListAddress;

  // {"more_game": [{"name", "link", "image"}, ...]}: one item per entry. Anything else is logged.
  void ParseJson(const std::string& strJson);
  void GetImage(const std::string& imageUrl, TextureWidget* image);
  void myFunctionForOnClickEvent(const std::string& url, int index);
  int itemCount() const { return items_; }

 protected:
  void Start() override;

 private:
  Sequence FetchList();
  Sequence Download(std::string url, Ref<TextureWidget> image);
  int items_ = 0;
};
