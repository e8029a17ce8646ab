#pragma once
#include "enemies/ShellEnemy.h"

// The plain shell enemy: walks, hides in its shell when stomped, comes out after timeRevival
// seconds, and slides as a kicked shell that knocks out the enemies it meets.
class Tortans : public ShellEnemy {
 protected:
  bool ComparesPlainPlayerTag() const override { return true; }
  bool MovesBoxOnSideKick() const override { return true; }
};
