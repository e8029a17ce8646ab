#pragma once
#include "enemies/Blooper.h"

// The still squid: it hurts the hero like the squid, fireballs burst on it, and it never moves,
// pushes or dies.
class BlooperIdle : public Blooper {
 public:
  void Kill() override;

 protected:
  bool Pushes() const override { return false; }
};
