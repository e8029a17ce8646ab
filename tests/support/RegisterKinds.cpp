// Every test program that builds scenes starts as the game does: with the table of kinds filled
// before the first test.
#include <gtest/gtest.h>

#include "scenes/LevelKinds.h"

namespace {
class Kinds : public testing::Environment {
 public:
  void SetUp() override { LevelKinds::Register(); }
};
[[maybe_unused]] testing::Environment* const kKinds = testing::AddGlobalTestEnvironment(new Kinds);
}  // namespace
