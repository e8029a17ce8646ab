/*
 * Keeps one page active at a time: keys and the unscaled clock both turn pages through Show, which
 * also restarts the page's time.
 */
#include "scenes/GalleryPager.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

void GalleryPager::Show(int page) {
  if (pages.empty()) return;
  // Wraps past the end: of 5 pages, going back from 2 asks for 6 and gets 1. Callers must keep
  // page at zero or above.
  page_ = page % static_cast<int>(pages.size());
  shownFor_ = 0;
  if (camera && page_ < static_cast<int>(backgrounds.size()))
    camera->background = backgrounds[static_cast<size_t>(page_)];
  for (size_t i = 0; i < pages.size(); ++i)
    if (GameObject* g = pages[i].get()) g->SetActive(static_cast<int>(i) == page_);
}

void GalleryPager::Frame(float) {
  // Arrow keys turn the pages by hand and stop the turning by time; space starts it again.
  if (Input* input = world().FindService<Input>()) {
    if (input->GetKeyDown("right")) {
      NextPage();
      automatic_ = false;
    }
    if (input->GetKeyDown("left")) {
      PreviousPage();
      automatic_ = false;
    }
    if (input->GetKeyDown("space")) automatic_ = true;
  }
  shownFor_ += world().time().unscaledDeltaTime;
  if (automatic_ && secondsPerPage > 0 && shownFor_ >= secondsPerPage) NextPage();
}
