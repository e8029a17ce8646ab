#pragma once
#include <string>
#include <string_view>

// Where the game's data (levels, art, sound, replays) is read from.
std::string DataRoot();                           // the folder, without a trailing slash
std::string DataPath(std::string_view relative);  // DataRoot() + "/" + relative
void SetDataRoot(std::string dir);
