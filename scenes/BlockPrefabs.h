#pragma once

class ControlManager;
class GameObject;
class Transform;
class World;

// The blocks, power-ups and coins as the level scenes place them, in the level root's layout units
// (a tile is 64 of them). Each block is a group: the block object with its picture, animator and
// solid box, and children for the bump area (the block's component), the strip on its top that
// mushrooms and walkers learn blocks by ("BoxCheck"), the bump sensor ("CheckMushroom") and the
// power-ups it may release, all off until released.
class BlockPrefabs {
 public:
  static constexpr const char* kQuestionBlock = "QuestionBlock";  // Boxquestion, a coin by default
  static constexpr const char* kBrick = "Brick";                  // CheckBoxBrick
  static constexpr const char* kItemBrick = "ItemBrick";          // BoxHidenCheck: coins or one power-up
  static constexpr const char* kHiddenBlock = "HiddenBlock";      // BoxQuestionHidenCheck
  static constexpr const char* kShowBlock = "ShowBlock";          // CheckShowBoxBrick, a two-tile pillar
  static constexpr const char* kClearArea = "ClearArea";          // CheckHidenItem, one tile; scale it
  static constexpr const char* kBrickBreak = "BrickBreak";        // EffBrokenBrick, off
  static constexpr const char* kRedMushroom = "RedMushroom";
  static constexpr const char* kGreenMushroom = "GreenMushroom";
  static constexpr const char* kFlower = "FlowerItem";
  static constexpr const char* kStar = "StarItem";
  static constexpr const char* kCoin = "Coin";
  // The flower and the star as the shop hands them out: they fall onto what is below them.
  static constexpr const char* kFallingFlower = "FallingFlower";
  static constexpr const char* kFallingStar = "FallingStar";

  static constexpr const char* kTestScene = "BlockTest";
  static constexpr int kTestSceneIndex = 140;

  static constexpr float kTile = 64;  // layout units
  // Blocks and coins sit on the default layer with the level's tiles.
  static constexpr int kLayer = 0;

  // The family's rows of the table of kinds and its other prefabs; loads their art and animation
  // sets, and lets the level controller start the brick-break effects of its pool. Called at
  // start-up by LevelKinds::Register.
  static void Register();
  // Builds `count` brick-break effects under parent (the level root) into the controller's pool.
  static void AddBrickEffects(World& world, ControlManager& level, Transform* parent, int count);
  // "BlockTest": the hero under a row of every block, with coins, items, a walker on the bricks and the
  // activation area running ahead of the view.
  static void RegisterTestScene();
  static bool BuildTestScene(World& world);
};
