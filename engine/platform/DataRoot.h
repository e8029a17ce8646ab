#pragma once
#include <string>
#include <string_view>

// The folder the game's data (levels, art, anim, sound, replays) is read from. Decided once at start-up;
// until then the first call finds it the same way, without a --data-root.
std::string DataRoot();                           // the folder, without trailing slash
std::string DataPath(std::string_view relative);  // DataRoot() + "/" + relative
void SetDataRoot(std::string dir);                // --data-root, tests, the web build

// Where a data root may come from, tried in this order. Empty fields are not offered.
struct DataRootPlaces {
  std::string flag;        // --data-root: taken as given, an error if it holds no data
  std::string env;         // BRICKLEAP_DATA_ROOT: the same
  std::string programDir;  // the folder of the running program: <dir>/../share/brickleap
  std::string sourceData;  // the source tree's data/, only for a program inside a build tree
};

struct DataRootChoice {
  std::string path;   // empty when nothing fits
  std::string from;   // which place gave it, for the log
  std::string error;  // why nothing fits
};

DataRootPlaces DataRootPlacesHere(std::string flag);
DataRootChoice ChooseDataRoot(const DataRootPlaces& places);
// A folder holds the game's data when it has its art and levels.
bool HoldsGameData(const std::string& dir);
