#include "app/CommandLine.h"

#include <charconv>
#include <functional>

namespace {
bool ToInt(const std::string& s, int64_t& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

struct Flag {
  const char* name;
  const char* value;  // nullptr: a switch
  const char* help;
  std::function<std::optional<std::string>(CommandLine&, const std::string&)> apply;
};

const std::vector<Flag>& Flags() {
  using R = std::optional<std::string>;
  static const std::vector<Flag> flags = {
      {"--headless", nullptr, "run without a window (fixed 1/60 s frames)",
       [](CommandLine& c, const std::string&) -> R { c.headless = true; return {}; }},
      {"--scene", "NAME", "start in this scene",
       [](CommandLine& c, const std::string& v) -> R { c.scene = v; return {}; }},
      {"--frames", "N", "stop after N frames",
       [](CommandLine& c, const std::string& v) -> R {
         int64_t n;
         if (!ToInt(v, n) || n < 0) return "--frames needs a whole number of frames, not '" + v + "'";
         c.frames = n;
         return {};
       }},
      {"--seed", "N", "seed of the random generator",
       [](CommandLine& c, const std::string& v) -> R {
         int64_t n;
         if (!ToInt(v, n) || n < 0) return "--seed needs a whole number, not '" + v + "'";
         c.seed = static_cast<uint64_t>(n);
         return {};
       }},
      {"--replay", "FILE", "play the recorded inputs of FILE",
       [](CommandLine& c, const std::string& v) -> R { c.replayFile = v; return {}; }},
      {"--record", "FILE", "record the inputs of this run to FILE",
       [](CommandLine& c, const std::string& v) -> R { c.recordFile = v; return {}; }},
      {"--data-dir", "DIR", "where saved progress and logs go",
       [](CommandLine& c, const std::string& v) -> R { c.dataDir = v; return {}; }},
      {"--data-root", "DIR", "read the game's levels, art and sound from DIR",
       [](CommandLine& c, const std::string& v) -> R { c.dataRoot = v; return {}; }},
      {"--screenshot", "FILE", "save the last frame drawn as a PNG",
       [](CommandLine& c, const std::string& v) -> R { c.screenshotFile = v; return {}; }},
      {"--state", nullptr, "print a JSON summary of the game on exit",
       [](CommandLine& c, const std::string&) -> R { c.state = true; return {}; }},
      {"--export-sounds", "DIR", "write every sound and music clip to DIR as WAV and exit",
       [](CommandLine& c, const std::string& v) -> R { c.exportSoundsDir = v; return {}; }},
      {"--build-kind", "KIND", "phone, touch or desktop",
       [](CommandLine& c, const std::string& v) -> R {
         if (v != "phone" && v != "touch" && v != "desktop") return "--build-kind is phone, touch or desktop, not '" + v + "'";
         c.buildKind = v;
         return {};
       }},
      {"--show-controls", nullptr, "draw the on-screen controls on desktop",
       [](CommandLine& c, const std::string&) -> R { c.showControls = true; return {}; }},
      {"--ads", "MODE", "on, off or fail",
       [](CommandLine& c, const std::string& v) -> R {
         if (v != "on" && v != "off" && v != "fail") return "--ads is on, off or fail, not '" + v + "'";
         c.ads = v;
         return {};
       }},
      {"--help", nullptr, "show this help",
       [](CommandLine& c, const std::string&) -> R { c.help = true; return {}; }},
  };
  return flags;
}
}  // namespace

std::optional<std::string> CommandLine::Parse(const std::vector<std::string>& args, CommandLine& out) {
  for (size_t i = 0; i < args.size(); ++i) {
    const Flag* flag = nullptr;
    for (const auto& f : Flags())
      if (args[i] == f.name) flag = &f;
    if (!flag) return "unknown flag '" + args[i] + "' (see --help)";
    std::string value;
    if (flag->value) {
      if (i + 1 >= args.size()) return std::string(flag->name) + " needs " + flag->value;
      value = args[++i];
    }
    if (auto err = flag->apply(out, value)) return err;
  }
  return std::nullopt;
}

std::string CommandLine::Usage() {
  std::string text = "usage: brickleap [flags]\n";
  for (const auto& f : Flags()) {
    std::string left = std::string("  ") + f.name + (f.value ? std::string(" ") + f.value : "");
    left.resize(24, ' ');
    text += left + f.help + "\n";
  }
  return text;
}
