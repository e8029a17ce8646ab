#pragma once
#include "enemies/ShellEnemy.h"

// The armoured shell enemy: a Tortans whose trigger box stays put on a side kick and whose shell
// makes the walker-hit sound when it knocks out a Tortans.
class Beetle : public ShellEnemy {
 protected:
  bool ComparesPlainPlayerTag() const override { return true; }
  void KnockOutSound(const std::string& victimTag) override;
};
