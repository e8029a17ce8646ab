/*
 * Maps a level number to a file such as 3.ghost in the shelf's folder, hands out its path while
 * the file exists, and writes a new track over the old one, leaving the text format to GhostTrack.
 */
#include "core/GhostShelf.h"

#include <filesystem>
#include <system_error>

#include "core/GhostTrack.h"
#include "engine/Log.h"
#include "engine/platform/SaveFiles.h"

namespace {
std::string FileOf(const std::string& folder, int level) { return folder + "/" + std::to_string(level) + ".ghost"; }
}  // namespace

std::optional<std::string> GhostShelf::BestTrackPath(int level) {
  if (s_folder.empty()) return std::nullopt;
  std::string path = FileOf(s_folder, level);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  return path;
}

bool GhostShelf::Keep(int level, const GhostTrack& track) {
  if (s_folder.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(s_folder, ec);
  std::string error;
  // A folder error skips the save, so the log line shows ec's message then and the save's own
  // error otherwise.
  if (ec || !track.Save(FileOf(s_folder, level), error)) {
    Log::Error("the best run's ghost is not kept: " + (ec ? s_folder + ": " + ec.message() : error));
    return false;
  }
  SaveFiles::Changed();
  return true;
}
