#pragma once

class RecordsScreen;
class World;

// The main menu's records screen (each level's best time, score and coins, twelve levels a page)
// and its achievements screen (what was earned, and what is still to earn).
class RecordsScenes {
 public:
  static constexpr int kRecordsIndex = 55, kAchievementsIndex = 56;
  static constexpr int kLevelsPerPage = 12;

  static RecordsScreen* BuildRecords(World& world);
  static RecordsScreen* BuildAchievements(World& world);
  static void Register();
};
