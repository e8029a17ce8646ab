#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/Color.h"

class Camera;
class GameObject;

// Shows one page of the gallery at a time and turns to the next after a while (real time), or when the
// arrow keys say.
class GalleryPager : public Component {
 public:
  std::vector<Ref<GameObject>> pages;
  std::vector<Color> backgrounds;  // the camera's colour for each page
  Ref<Camera> camera;
  float secondsPerPage = 6;

  void NextPage() { Show(page_ + 1); }
  void PreviousPage() { Show(page_ + static_cast<int>(pages.size()) - 1); }
  void Show(int page);
  int page() const { return page_; }

  BL_OPERATIONS(GalleryPager, BL_OP(GalleryPager, NextPage), BL_OP(GalleryPager, PreviousPage))

 protected:
  void Start() override { Show(0); }
  void Frame(float dt) override;

 private:
  int page_ = 0;
  float shownFor_ = 0;
  bool automatic_ = true;
};
