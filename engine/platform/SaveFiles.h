#pragma once

// The player's saved files. On the desktop they are on disk as soon as they are written; in the
// browser the folder lives in memory over the page's IndexedDB, and Changed() asks the page to copy
// it there (one copy at a time; changes during a copy get one more copy after it).
class SaveFiles {
 public:
  static void Changed();
};
