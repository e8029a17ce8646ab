// The window's block scene builds with one of everything and plays without an error line.
#include "engine/SceneRegistry.h"
#include "level_objects/BoxHidenCheck.h"
#include "level_objects/BoxQuestionHidenCheck.h"
#include "level_objects/Boxquestion.h"
#include "level_objects/CheckBoxBrick.h"
#include "level_objects/CheckShowBoxBrick.h"
#include "level_objects/Coin.h"
#include "level_objects/GreenMushroom.h"
#include "tests/level_objects/BlockLevel.h"

// The scene brings its own level, so BuildLevel is not called and helpers that go through hero_ or
// level_, such as Jump, cannot be used here.
TEST_F(BlockLevel, TheBlockTestSceneHasEveryBlockAndPlays) {
  BlockPrefabs::RegisterTestScene();
  // Cleared before the load, so the check at the end sees only lines from loading and playing.
  Log::ClearCaptured();
  ASSERT_TRUE(world_.LoadSceneNow(BlockPrefabs::kTestScene));
  Run(5);
  EXPECT_EQ(world_.FindObjectsOfType<Boxquestion>(true).size(), 4u);
  EXPECT_EQ(world_.FindObjectsOfType<CheckBoxBrick>(true).size(), 4u);
  EXPECT_EQ(world_.FindObjectsOfType<BoxHidenCheck>(true).size(), 4u);
  EXPECT_EQ(world_.FindObjectsOfType<BoxQuestionHidenCheck>(true).size(), 2u);
  EXPECT_EQ(world_.FindObjectsOfType<CheckShowBoxBrick>(true).size(), 1u);
  EXPECT_EQ(world_.FindObjectsOfType<Coin>(true).size(), 5u);
  EXPECT_FALSE(world_.FindObjectsOfType<GreenMushroom>().empty());
  // Searched from position 0, rfind gives 0 just for a line that begins with ERROR; the word
  // further along gives npos and passes.
  for (const std::string& line : Log::Captured()) EXPECT_NE(line.rfind("ERROR", 0), 0u) << line;
}
