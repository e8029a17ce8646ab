/*
 * Turns a recorded run into text and back, checks that it can still be played faithfully, and
 * feeds it to a World. Parse builds a Replay line by line and reports the first bad line; Load
 * adds the file read, and LoadPlayable adds the version and map check. ToText writes the form
 * Parse reads, and Save puts it on disk. Play restores the progress into ControlManager, which is
 * shared state, before it loads the scene and ticks through the frames in order.
 */
#include "scenes/Replay.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "core/ControlManager.h"
#include "engine/Limits.h"
#include "engine/Log.h"
#include "engine/OutsideInput.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/text/Translate.h"
#include "scenes/LevelScenes.h"

namespace {
// Succeeds only when the entire text is one number in range: "12x", "", " 5" and "+5" all fail,
// because from_chars skips no spaces, takes no plus sign and must stop exactly at the end.
bool ToNumber(std::string_view s, int64_t& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// Ties a key in the progress line to the member that holds it. ToText writes from this table and
// Parse looks keys up in it, so a new row reaches both, while CaptureProgress and ApplyProgress
// name their members by hand.
struct ProgressField {
  const char* name;
  int Replay::Progress::*member;
};
constexpr ProgressField kProgressFields[] = {
    {"big", &Replay::Progress::big},     {"fire", &Replay::Progress::fire},     {"doubler", &Replay::Progress::doubler},
    {"coins", &Replay::Progress::coins}, {"hearts", &Replay::Progress::hearts}, {"score", &Replay::Progress::score}};
const char* ControlsName(BuildKind kind) {
  switch (kind) {
    case BuildKind::Phone: return "phone";
    case BuildKind::TouchFirst: return "touch";
    case BuildKind::Desktop: break;
  }
  return "desktop";
}
}  // namespace

// Here `big` holds whatever GetIsStateSmall returns, and ApplyProgress hands the same number to
// SetIsStateSmall, so the two must change together.
Replay::Progress Replay::CaptureProgress() {
  Progress p;
  p.big = ControlManager::GetIsStateSmall();
  p.fire = ControlManager::GetIsGun();
  p.doubler = ControlManager::GetX2();
  p.coins = ControlManager::GetCoin();
  p.hearts = ControlManager::GetHeart();
  p.score = ControlManager::Score;
  return p;
}

void Replay::ApplyProgress() const {
  ControlManager::SetIsStateSmall(progress.big);
  ControlManager::SetIsGun(progress.fire);
  ControlManager::SetX2(progress.doubler);
  // SetCoin and SetHeart are given the difference from the present value, not the total: with 5
  // coins held and 12 recorded, 7 is passed.
  ControlManager::SetCoin(progress.coins - ControlManager::GetCoin());
  ControlManager::SetHeart(progress.hearts - ControlManager::GetHeart());
  ControlManager::Score = progress.score;
  // Progress carries no checkpoint, so one left from earlier play is cleared here instead of
  // deciding where the replay starts.
  ControlManager::StartPostPlayer = ControlManager::kNoCheckpoint;
}

std::string Replay::GameVersion() { return BRICKLEAP_VERSION; }

// The hash covers the map file's raw bytes, so even a change of spacing or line endings gives
// another value. A map that cannot be read gives the same empty result as a scene that is no
// level.
std::string Replay::LevelHash(const std::string& scene) {
  const int level = LevelScenes::LevelOf(scene);
  std::string bytes, why;
  if (level == 0 || !OutsideInput::ReadFile(LevelScenes::MapPath(level), Limits::kMapBytes, bytes, why)) return "";
  // FNV-1a: a changed map shows, and the hash is the same on every machine.
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  // Sixteen hex digits, padded with zeros, and the terminator.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return hex;
}

void Replay::Stamp() {
  version = GameVersion();
  levelHash = LevelHash(scene);
  oldForm = false;
}

bool Replay::PlaysHere(const std::string& origin, std::string& error) const {
  if (oldForm) {
    Log::Info(origin + ": warning: an old replay without the game's version; it may not play as it was recorded");
    return true;
  }
  if (version != GameVersion()) {
    // TRANSLATORS: {theirs} and {ours} are version numbers, such as 1.2.0.
    const char* why = _("made with Brickleap {theirs}, this is {ours}; the run would not play the same");
    error = origin + ": " + Fill(Fill(why, "theirs", version), "ours", GameVersion());
    return false;
  }
  // Outside a level both sides are empty and match. A replay that starts in a level but has no
  // level line is refused as soon as that map can be read.
  if (levelHash != LevelHash(scene)) {
    const char* why = _("level {level} has changed since this replay was made; the run would not play the same");
    error = origin + ": " + Fill(why, "level", scene);
    return false;
  }
  return true;
}

std::string Replay::ToText() const {
  // A first-form run is written as it was read, until it is stamped.
  std::string out = std::string(oldForm ? kOldHeader : kHeader) + "\n";
  // Parse knows these three keys only in the new form, so writing them under the old header would
  // make a file it rejects.
  if (!oldForm) {
    out += "version " + version + "\n";
    if (!levelHash.empty()) out += "level " + levelHash + "\n";
    if (controls != BuildKind::Desktop) out += std::string("controls ") + ControlsName(controls) + "\n";
  }
  out += "seed " + std::to_string(seed) + "\nscene " + scene + "\nprogress";
  for (const auto& f : kProgressFields) out += std::string(" ") + f.name + "=" + std::to_string(progress.*f.member);
  out += "\n";
  // Each pass takes the longest stretch of equal frames from i and jumps past it: frames A A A B
  // come out as a line counting 3 and a line counting 1.
  for (size_t i = 0; i < frames.size();) {
    size_t j = i + 1;
    while (j < frames.size() && frames[j] == frames[i]) ++j;
    out += std::to_string(j - i) + "|" + frames[i].ToText() + "\n";
    i = j;
  }
  return out;
}

std::optional<Replay> Replay::Parse(std::string_view text, const std::string& origin, std::string& error) {
  Replay r;
  std::istringstream in{std::string(text)};
  std::string line;
  // Counts every line read, blank ones too, so that an error names the line as an editor shows it.
  // It stays 0 for an empty text.
  int number = 0;
  auto fail = [&](const std::string& what) -> std::optional<Replay> {
    error = origin + ": line " + std::to_string(number) + ": " + what;
    return std::nullopt;
  };
  bool header = false, sawScene = false;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!header) {
      if (line == kOldHeader) r.oldForm = true;
      else if (line != kHeader)
        return fail("not a replay (the first line should read \"" + std::string(kHeader) + "\")");
      header = true;
      continue;
    }
    if (line.empty()) continue;
    // A bar marks a frame line wherever it stands, so this test comes before the keys. Frames are
    // appended in file order, while the key lines may come in any order after the header.
    const size_t bar = line.find('|');
    if (bar != std::string::npos) {
      int64_t count = 0;
      if (!ToNumber(std::string_view(line).substr(0, bar), count) || count < 1)
        return fail("a frame count that is not a number above 0");
      auto frame = InputFrame::FromText(std::string_view(line).substr(bar + 1));
      if (!frame) return fail("controls that cannot be read: " + line.substr(bar + 1));
      // The count is tested alone first, so the sum after it cannot overflow, and the whole test
      // comes before the insert, so one short line cannot ask for a huge block of memory.
      if (count > Limits::kReplayFrames || static_cast<int64_t>(r.frames.size()) + count > Limits::kReplayFrames)
        return fail("more than " + std::to_string(Limits::kReplayFrames) + " frames");
      r.frames.insert(r.frames.end(), static_cast<size_t>(count), *frame);
      continue;
    }
    std::istringstream words(line);
    std::string key;
    words >> key;
    if (!r.oldForm && key == "version") {
      words >> r.version;
      if (r.version.empty()) return fail("no version named");
    } else if (!r.oldForm && key == "level") {
      words >> r.levelHash;
      if (r.levelHash.empty()) return fail("no level hash");
    } else if (!r.oldForm && key == "controls") {
      std::string v;
      words >> v;
      auto kind = Input::ParseBuildKind(v);
      if (!kind) return fail("controls \"" + v + "\" are not one of desktop, touch, phone");
      r.controls = *kind;
    } else if (key == "seed") {
      std::string v;
      words >> v;
      int64_t n = 0;
      // The seed is read as a signed number, so one must stay within 0 to INT64_MAX to be read
      // back, although the field is unsigned.
      if (!ToNumber(v, n) || n < 0) return fail("the seed must be a whole number");
      r.seed = static_cast<uint64_t>(n);
    } else if (key == "scene") {
      words >> r.scene;
      if (r.scene.empty()) return fail("no scene named");
      sawScene = true;
    } else if (key == "progress") {
      std::string pair;
      while (words >> pair) {
        const size_t eq = pair.find('=');
        int64_t n = 0;
        const ProgressField* field = nullptr;
        for (const auto& f : kProgressFields)
          if (eq != std::string::npos && pair.compare(0, eq, f.name) == 0 && eq == std::strlen(f.name)) field = &f;
        // The upper bound keeps the cast to int exact. Keys the line leaves out keep their
        // defaults, such as 3 hearts.
        if (!field || !ToNumber(std::string_view(pair).substr(eq + 1), n) || n < 0 || n > INT32_MAX)
          return fail("progress \"" + pair +
                      "\" is not one of big, fire, doubler, coins, hearts, score with a whole number from 0");
        r.progress.*field->member = static_cast<int>(n);
      }
    } else {
      return fail("a line a replay does not have: " + line);
    }
  }
  if (!header) return fail("empty");
  // Without a scene Play has nothing to load. The seed, progress and controls lines may be
  // missing, as their defaults stand in.
  if (!sawScene) return fail("no scene line");
  if (!r.oldForm && r.version.empty()) return fail("no version line");
  return r;
}

std::optional<Replay> Replay::Load(const std::string& path, std::string& error) {
  std::string text, why;
  if (!OutsideInput::ReadFile(path, Limits::kReplayBytes, text, why)) {
    error = path + ": " + why;
    return std::nullopt;
  }
  return Parse(text, path, error);
}

std::optional<Replay> Replay::LoadPlayable(const std::string& path, std::string& error) {
  auto r = Load(path, error);
  if (r && !r->PlaysHere(path, error)) return std::nullopt;
  return r;
}

bool Replay::Save(const std::string& path, std::string& error) const {
  // Binary mode keeps each newline a single byte on every platform. An existing file at this path
  // is replaced.
  std::ofstream out(path, std::ios::binary);
  out << ToText();
  if (!out) {
    error = path + ": cannot be written";
    return false;
  }
  return true;
}

bool Replay::Play(World& world, std::string& error, const std::function<bool(int)>& afterFrame) const {
  // The progress and the build kind go in before the load, so that whatever the scene reads while
  // it starts is already the recorded state.
  ApplyProgress();
  world.Service<Input>().SetBuildKind(controls);
  if (!world.LoadSceneNow(scene)) {
    error = "scene " + scene + " could not be loaded";
    return false;
  }
  Input& input = world.Service<Input>();
  for (size_t i = 0; i < frames.size(); ++i) {
    // The frame's controls must be in place before the tick that uses them.
    input.PlayFrame(frames[i]);
    world.Tick(kFrame);
    // Called after the tick with an index from 0. Stopping early still counts as success.
    if (afterFrame && !afterFrame(static_cast<int>(i))) break;
  }
  return true;
}
