#pragma once
#include "engine/Vec.h"

class World;

// "HeroTest": a small level that has one of everything the hero meets, in a row from left to right,
// to try him in the window and to run his scenario tests on: a pit with a death zone, a low ceiling,
// a wall, a slope, coins, power-ups and a hazard, a one-way floor, a down pipe to an underground room
// and back, a pipe into a water room and back, the flag and the castle.
class HeroTestLevel {
 public:
  static constexpr const char* kScene = "HeroTest";
  static constexpr int kBuildIndex = 130;

  // Places in world units, where the tests put the hero or look for things.
  static constexpr float kTile = 0.16f;
  static constexpr Vector2 Tile(float x, float y) { return {x * kTile, y * kTile}; }
  static constexpr Vector2 kStart{7 * kTile, 0};
  static constexpr float kPitLeftEdge = 14 * kTile;   // the ground ends here
  static constexpr float kRunwayX = 17.5f * kTile;    // 22 clear tiles for a running jump
  static constexpr float kCeilingX = 43.5f * kTile;   // under the low blocks
  static constexpr float kCeilingBottom = 3 * kTile;  // their underside
  static constexpr float kWallLeft = 50 * kTile;      // the wall's face
  static constexpr float kSlopeFoot = 54 * kTile;     // the slope starts rising here
  static constexpr float kCoinsX = 64.5f * kTile;     // three coins in a row, a tile up
  static constexpr float kBagX = 68.5f * kTile;       // a bag of fifty, a tile up
  static constexpr float kMushroomX = 70.5f * kTile;  // power-ups on the ground
  static constexpr float kFlowerX = 72.5f * kTile;
  static constexpr float kHazardX = 76.5f * kTile;         // something that hurts ("Gorvak")
  static constexpr float kStarX = 80.5f * kTile;           // a tile up
  static constexpr float kOneWayX = 88.5f * kTile;         // above the one-way floor, 3 tiles up
  static constexpr float kLadderX = 87 * kTile;            // a ladder up through that floor
  static constexpr float kDownPipeX = 93 * kTile;          // the centre of the down pipe's mouth, 2 up
  static constexpr float kWaterPipeX = 105 * kTile;        // the pipe into the water room, 3 up
  static constexpr float kFlagX = 118.5f * kTile;          // the flag pole
  static constexpr float kCastleX = 126.5f * kTile;        // the castle's door
  static constexpr float kBasementExitX = 158.5f * kTile;  // in front of the room's side pipe
  static constexpr float kWaterRoomX = 182 * kTile;
  static constexpr float kWaterExitX = 190.5f * kTile;  // in front of the water room's side pipe

  static void Register();
  static bool Build(World& world);
};
