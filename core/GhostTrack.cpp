/*
 * Turns a recorded run into text and back, folding consecutive equal frames into one counted line.
 * ToText and Parse must agree on the order of the fields, because nothing in a line names them.
 * Save puts ToText's output in a side file and renames it over the target; Load reads a
 * size-limited file and passes it to Parse. Parse gives either a whole track or none, with the
 * origin, line number and reason in the error.
 */
#include "core/GhostTrack.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/Limits.h"
#include "engine/OutsideInput.h"

namespace {
// Writes the shortest text that reads back as the same float, so saving loses no precision, then
// the space that ends the field.
void Put(std::string& out, float v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
  out += ' ';
}

bool Take(std::string_view& s, float& v) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  // from_chars accepts no leading spaces, so they are skipped first. It does read inf and nan,
  // which the finite check then refuses.
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || !std::isfinite(v)) return false;
  s.remove_prefix(static_cast<size_t>(r.ptr - s.data()));
  return true;
}

bool TakeFlag(std::string_view& s, bool& v) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  if (s.empty() || (s.front() != '0' && s.front() != '1')) return false;
  v = s.front() == '1';
  s.remove_prefix(1);
  return true;
}
}  // namespace

std::string GhostTrack::ToText() const {
  std::string out = std::string(kHeader) + "\n";
  for (size_t i = 0; i < frames.size();) {
    size_t j = i + 1;
    while (j < frames.size() && frames[j] == frames[i]) ++j;
    const Frame& f = frames[i];
    // Three equal frames of 0.5 seconds with a default pose give "3|0.5 0 0 0 1 1 0 0 0 " with an
    // empty sprite at the end.
    out += std::to_string(j - i) + "|";
    for (float v : {f.dt, f.pose.x, f.pose.y, f.pose.z, f.pose.scaleX, f.pose.scaleY, f.pose.rotation}) Put(out, v);
    out += f.pose.flipX ? "1 " : "0 ";
    out += f.pose.shown ? "1 " : "0 ";
    out += f.pose.sprite + "\n";
    i = j;
  }
  return out;
}

std::optional<GhostTrack> GhostTrack::Parse(std::string_view text, const std::string& origin, std::string& error) {
  GhostTrack t;
  std::istringstream in{std::string(text)};
  std::string line;
  int number = 0;
  auto fail = [&](const std::string& what) -> std::optional<GhostTrack> {
    error = origin + ": line " + std::to_string(number) + ": " + what;
    return std::nullopt;
  };
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (number == 1) {
      if (line != kHeader)
        return fail("not a ghost track (the first line should read \"" + std::string(kHeader) + "\")");
      continue;
    }
    if (line.empty()) continue;
    const size_t bar = line.find('|');
    int64_t count = 0;
    auto r = std::from_chars(line.data(), line.data() + (bar == std::string::npos ? 0 : bar), count);
    // The number must fill everything before the bar: "3x|" stops at the x and is refused, as is a
    // line without a bar.
    if (bar == std::string::npos || r.ec != std::errc() || r.ptr != line.data() + bar || count < 1)
      return fail("a frame count that is not a number above 0");
    if (static_cast<int64_t>(t.frames.size()) + count > Limits::kReplayFrames)
      return fail("more than " + std::to_string(Limits::kReplayFrames) + " frames");
    Frame f;
    std::string_view rest = std::string_view(line).substr(bar + 1);
    Pose& p = f.pose;
    for (float* v : {&f.dt, &p.x, &p.y, &p.z, &p.scaleX, &p.scaleY, &p.rotation})
      if (!Take(rest, *v)) return fail("a number that cannot be read");
    if (f.dt < 0) return fail("a frame that goes back in time");
    if (!TakeFlag(rest, p.flipX) || !TakeFlag(rest, p.shown)) return fail("a flag that is not 0 or 1");
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    // The sprite comes last and takes the rest of the line, so its name may hold spaces inside or
    // be empty.
    p.sprite = std::string(rest);
    t.frames.insert(t.frames.end(), static_cast<size_t>(count), f);
  }
  // No line was read at all; a header alone passes and gives a track with no frames.
  if (number == 0) return fail("empty");
  return t;
}

std::optional<GhostTrack> GhostTrack::Load(const std::string& path, std::string& error) {
  std::string text, why;
  if (!OutsideInput::ReadFile(path, Limits::kGhostBytes, text, why)) {
    error = path + ": " + why;
    return std::nullopt;
  }
  return Parse(text, path, error);
}

bool GhostTrack::Save(const std::string& path, std::string& error) const {
  const std::string tmp = path + ".part";
  {
    std::ofstream out(tmp, std::ios::binary);
    out << ToText();
    if (!out) {
      error = path + ": cannot be written";
      return false;
    }
  }
  // Whole or not at all: a crash mid-write keeps the previous best.
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    error = path + ": cannot be written";
    return false;
  }
  return true;
}
