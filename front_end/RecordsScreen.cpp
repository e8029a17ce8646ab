/*
 * Turns pages by showing one and hiding the rest, wrapping round at both ends.
 */
#include "front_end/RecordsScreen.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "front_end/OneStartManager.h"

void RecordsScreen::ShowPage(int page) {
  const int count = static_cast<int>(pages.size());
  if (count == 0) return;
  // A remainder can be negative in C++, hence the added count: with three pages, -1 becomes 2, the
  // last page.
  page_ = (page % count + count) % count;
  for (int i = 0; i < count; ++i)
    if (GameObject* g = pages[static_cast<size_t>(i)].get()) g->SetActive(i == page_);
}

void RecordsScreen::Next() { ShowPage(page_ + 1); }
void RecordsScreen::Previous() { ShowPage(page_ - 1); }

void RecordsScreen::Home() {
  if (!world().LoadScene(OneStartManager::MainMenuScene())) Log::Error("RecordsScreen: no main menu to go back to");
}
