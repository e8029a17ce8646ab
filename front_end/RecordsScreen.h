#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

class GameObject;

// The records and achievements screens: pages turned with the arrows, home to the main menu.
class RecordsScreen : public Component {
 public:
  static constexpr const char* kRecordsScene = "Records";
  static constexpr const char* kAchievementsScene = "Achievements";

  std::vector<Ref<GameObject>> pages;  // one shown at a time

  void Next();
  void Previous();
  void Home();
  int page() const { return page_; }

 protected:
  void Start() override { ShowPage(0); }

 private:
  void ShowPage(int page);
  int page_ = 0;
};
