/*
 * Keeps won runs as replay files whose names hold all the archive knows about them, so there is no
 * index to fall out of step. Runs lists the folder afresh on each call, and BestRunPath, Save and
 * Prune all work from that list. Save writes the new file first and prunes afterwards, so the new
 * run is weighed with the rest. LevelRecords decides which file is a level's best.
 */
#include "scenes/RunArchive.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <system_error>

#include "core/Common.h"
#include "core/LevelRecords.h"
#include "engine/Limits.h"
#include "engine/Log.h"
#include "engine/platform/SaveFiles.h"
#include "scenes/Replay.h"

namespace fs = std::filesystem;

namespace {
std::string& PlayerFolder() {
  static std::string folder;
  return folder;
}

uintmax_t SizeOf(const std::string& path) {
  std::error_code ec;
  const uintmax_t size = fs::file_size(path, ec);
  return ec ? 0 : size;
}
}  // namespace

RunArchive::RunArchive(std::string folder) : folder_(std::move(folder)) {}

// Copies the folder as it is now: an archive made before SetPlayerFolder keeps the earlier one.
RunArchive RunArchive::Player() { return RunArchive(PlayerFolder()); }

void RunArchive::SetPlayerFolder(std::string folder) { PlayerFolder() = std::move(folder); }

std::optional<RunArchive::Run> RunArchive::Parse(const std::string& fileName) {
  int level = 0, minutes = 0, seconds = 0, hundredths = 0, number = 0, end = 0;
  // %n is not counted among the five results, and it is reached only if ".replay" matched.
  // Otherwise `end` stays 0 and the length test fails, as it does for trailing text.
  if (std::sscanf(fileName.c_str(), "%2d_%dm%2d.%2d_%d.replay%n", &level, &minutes, &seconds, &hundredths, &number,
                  &end) != 5 ||
      static_cast<size_t>(end) != fileName.size())
    return std::nullopt;
  if (level < 1 || level > Common::kLastLevel || minutes < 0 || minutes > 99 || seconds < 0 || seconds > 59 ||
      hundredths < 0 || number < 0)
    return std::nullopt;
  Run r;
  r.level = level;
  // "07_1m23.45_12.replay" gives 6000 + 2300 + 45 = 8345.
  r.centiseconds = minutes * 6000 + seconds * 100 + hundredths;
  r.number = number;
  return r;
}

std::vector<RunArchive::Run> RunArchive::Runs() const {
  std::vector<Run> runs;
  if (folder_.empty()) return runs;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder_, ec)) {
    if (!e.is_regular_file(ec)) continue;
    // Other files in the folder are the player's own: they are left alone.
    if (auto r = Parse(e.path().filename().string())) {
      r->path = e.path().string();
      runs.push_back(*r);
    }
  }
  std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.number < b.number; });
  return runs;
}

std::optional<std::string> RunArchive::BestRunPath(int level) const {
  const int record = LevelRecords::Get(level).centiseconds;
  const Run* fastest = nullptr;
  const std::vector<Run> runs = Runs();
  for (const Run& r : runs) {
    if (r.level != level) continue;
    // Runs come oldest first, so of several with the record's time the oldest wins, and the strict
    // comparison below settles ties the same way.
    if (r.centiseconds == record) return r.path;
    if (!fastest || r.centiseconds < fastest->centiseconds) fastest = &r;
  }
  if (fastest) return fastest->path;
  return std::nullopt;
}

std::optional<std::string> RunArchive::Save(int level, int centiseconds, const Replay& run) const {
  if (folder_.empty()) return std::nullopt;
  if (level < 1 || level > Common::kLastLevel || centiseconds < 0 ||
      static_cast<int64_t>(run.frames.size()) > Limits::kReplayFrames) {
    Log::Error("a run of level " + std::to_string(level) + " cannot be kept: it is no level, or too long");
    return std::nullopt;
  }
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (ec) {
    Log::Error("cannot make the runs folder " + folder_ + ": " + ec.message());
    return std::nullopt;
  }
  int number = 1;
  // One above the highest number still in the folder; gaps left by pruning below it are not
  // filled.
  for (const Run& r : Runs()) number = std::max(number, r.number + 1);
  // Caps the time at 99m59.99, the longest Parse accepts, so the file can be found again.
  centiseconds = std::min(centiseconds, 99 * 6000 + 5999);
  char name[64];
  std::snprintf(name, sizeof name, "%02d_%dm%02d.%02d_%d.replay", level, centiseconds / 6000, centiseconds / 100 % 60,
                centiseconds % 100, number);
  const std::string path = (fs::path(folder_) / name).string();
  std::string error;
  if (!run.Save(path, error)) {
    Log::Error("the run of level " + std::to_string(level) + " is not kept: " + error);
    // Clears away whatever a failed write left behind.
    fs::remove(path, ec);
    return std::nullopt;
  }
  Prune();
  SaveFiles::Changed();
  Log::Info("run of level " + std::to_string(level) + " kept: " + path);
  return path;
}

void RunArchive::Prune() const {
  const std::vector<Run> runs = Runs();
  std::set<std::string> best;
  for (int level = 1; level <= Common::kLastLevel; ++level)
    if (auto path = BestRunPath(level)) best.insert(*path);
  // Newest first: what fits after the bests stays.
  size_t count = best.size();
  uintmax_t bytes = 0;
  std::error_code ec;
  for (const std::string& path : best) bytes += SizeOf(path);
  for (auto it = runs.rbegin(); it != runs.rend(); ++it) {
    if (best.count(it->path)) continue;
    const uintmax_t size = SizeOf(it->path);
    // The walk goes on after a run that does not fit, so a smaller, older one may still be kept.
    if (count < kMaxRuns && bytes + size <= kMaxBytes) {
      ++count;
      bytes += size;
      continue;
    }
    if (!fs::remove(it->path, ec)) Log::Error("cannot prune the old run " + it->path + ": " + ec.message());
  }
}
