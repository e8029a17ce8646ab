#include "scenes/GalleryPager.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"

void GalleryPager::Show(int page) {
  if (pages.empty()) return;
  page_ = page % static_cast<int>(pages.size());
  shownFor_ = 0;
  if (camera && page_ < static_cast<int>(backgrounds.size())) camera->background = backgrounds[static_cast<size_t>(page_)];
  for (size_t i = 0; i < pages.size(); ++i)
    if (GameObject* g = pages[i].get()) g->SetActive(static_cast<int>(i) == page_);
}

void GalleryPager::Frame(float) {
  shownFor_ += world().time().unscaledDeltaTime;
  if (secondsPerPage > 0 && shownFor_ >= secondsPerPage) NextPage();
}
