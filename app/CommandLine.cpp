/*
 * Reads the command line against a single table of flags. Each row of Flags() carries the names,
 * the help text and a function that checks a value and writes one field. Parse() looks arguments
 * up in the rows and Usage() prints the same rows, so a new flag needs a row here and a field in
 * the struct. Parsing stops at the first error, and fields set by earlier arguments keep their new
 * values.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <functional>

namespace {
// True only if the whole text is one number that fits. from_chars skips no blanks and takes no
// plus sign, so "", " 5", "+5" and "12x" all fail, as does a number beyond 64 bits. "-5" passes,
// so callers test the sign themselves.
bool ToInt(const std::string& s, int64_t& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

struct Flag {
  const char* name;
  const char* shortName;  // nullptr: none
  // Also the placeholder shown in the help and in the "needs" error, as in "--frames needs N".
  const char* value;      // nullptr: a switch
  const char* help;
  // Returns an error line, or nothing on success. A switch is handed an empty text and ignores it.
  std::function<std::optional<std::string>(CommandLine&, const std::string&)> apply;
};

const std::vector<Flag>& Flags() {
  using R = std::optional<std::string>;
  // Static, so the row pointer that Parse() takes stays valid and the table is built once. The
  // help lists the flags in this order.
  static const std::vector<Flag> flags = {
      {"--headless", nullptr, nullptr, "run without a window (fixed 1/60 s frames)",
       [](CommandLine& c, const std::string&) -> R {
         c.headless = true;
         return {};
       }},
      {"--scene", nullptr, "NAME", "start in this scene",
       [](CommandLine& c, const std::string& v) -> R {
         c.scene = v;
         return {};
       }},
      {"--frames", nullptr, "N", "stop after N frames",
       [](CommandLine& c, const std::string& v) -> R {
         int64_t n;
         // The order of the tests matters: n has no value when ToInt() fails, and the || then
         // leaves it unread. 0 is accepted, but a negative count is refused, so running without a
         // limit is asked for by leaving the flag out.
         if (!ToInt(v, n) || n < 0) return "--frames needs a whole number of frames, not '" + v + "'";
         c.frames = n;
         return {};
       }},
      {"--seed", nullptr, "N", "seed of the random generator",
       [](CommandLine& c, const std::string& v) -> R {
         int64_t n;
         // Read as a signed number, so the largest seed is 9223372036854775807 although the field
         // is unsigned. With negatives refused, the cast keeps the value.
         if (!ToInt(v, n) || n < 0) return "--seed needs a whole number, not '" + v + "'";
         c.seed = static_cast<uint64_t>(n);
         return {};
       }},
      {"--replay", nullptr, "FILE", "play the recorded inputs of FILE",
       [](CommandLine& c, const std::string& v) -> R {
         c.replayFile = v;
         return {};
       }},
      {"--record", nullptr, "FILE", "record the inputs of this run to FILE",
       [](CommandLine& c, const std::string& v) -> R {
         c.recordFile = v;
         return {};
       }},
      {"--data-dir", nullptr, "DIR", "where saved progress and logs go",
       [](CommandLine& c, const std::string& v) -> R {
         c.dataDir = v;
         return {};
       }},
      {"--data-root", nullptr, "DIR", "read the game's levels, art and sound from DIR",
       [](CommandLine& c, const std::string& v) -> R {
         c.dataRoot = v;
         return {};
       }},
      {"--screenshot", nullptr, "FILE", "save the last frame drawn as a PNG",
       [](CommandLine& c, const std::string& v) -> R {
         c.screenshotFile = v;
         return {};
       }},
      {"--state", nullptr, nullptr, "print a JSON summary of the game on exit",
       [](CommandLine& c, const std::string&) -> R {
         c.state = true;
         return {};
       }},
      {"--export-sounds", nullptr, "DIR", "write every sound and music clip to DIR as WAV and exit",
       [](CommandLine& c, const std::string& v) -> R {
         c.exportSoundsDir = v;
         return {};
       }},
      {"--build-kind", nullptr, "KIND", "phone, touch or desktop",
       [](CommandLine& c, const std::string& v) -> R {
         // The match is exact and case-sensitive. An empty "--build-kind=" is refused too, so an
         // empty field means the flag was not given.
         if (v != "phone" && v != "touch" && v != "desktop")
           return "--build-kind is phone, touch or desktop, not '" + v + "'";
         c.buildKind = v;
         return {};
       }},
      {"--show-controls", nullptr, nullptr, "draw the on-screen controls on desktop",
       [](CommandLine& c, const std::string&) -> R {
         c.showControls = true;
         return {};
       }},
      {"--ads", nullptr, "MODE", "on, off or fail",
       [](CommandLine& c, const std::string& v) -> R {
         if (v != "on" && v != "off" && v != "fail") return "--ads is on, off or fail, not '" + v + "'";
         c.ads = v;
         return {};
       }},
      {"--remote-settings", nullptr, "URL", "fetch the remote settings from URL (http or https) this run",
       [](CommandLine& c, const std::string& v) -> R {
         if (v.rfind("http://", 0) != 0 && v.rfind("https://", 0) != 0)
           return "--remote-settings needs an http:// or https:// address, not '" + v + "'";
         c.remoteSettings = v;
         return {};
       }},
      {"--version", nullptr, nullptr, "print the version and exit",
       [](CommandLine& c, const std::string&) -> R {
         c.version = true;
         return {};
       }},
      {"--help", "-h", nullptr, "show this help and exit",
       [](CommandLine& c, const std::string&) -> R {
         c.help = true;
         return {};
       }},
  };
  return flags;
}
}  // namespace

std::optional<std::string> CommandLine::Parse(const std::vector<std::string>& args, CommandLine& out) {
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;
    // Splits at the first '=' only, so "--scene=a=b" gives the name "--scene" and the value "a=b".
    // Arguments without the leading "--" are left whole, which makes "-h=1" an unknown flag.
    if (size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = name.substr(eq + 1);
      name.resize(eq);
    }
    const Flag* flag = nullptr;
    // Names must match in full: "--frame" is not taken for "--frames".
    for (const auto& f : Flags())
      if (name == f.name || (f.shortName && name == f.shortName)) flag = &f;
    if (!flag) return "unknown flag '" + args[i] + "'";
    std::string value;
    if (flag->value) {
      // A value after '=' wins, even an empty one. Otherwise the next argument is used up whatever
      // it looks like, so "--scene --headless" starts in a scene named "--headless".
      if (inlineValue) value = *inlineValue;
      else if (i + 1 < args.size()) value = args[++i];
      else return std::string(flag->name) + " needs " + flag->value;
    } else if (inlineValue) {
      return std::string(flag->name) + " takes no value";
    }
    // A repeated flag is applied again, so the last value stays.
    if (auto err = flag->apply(out, value)) return err;
  }
  return std::nullopt;
}

std::string CommandLine::Usage() {
  std::string text = "usage: brickleap [flags]\n";
  for (const auto& f : Flags()) {
    std::string names = f.shortName ? std::string(f.shortName) + ", " + f.name : std::string(f.name);
    std::string left = "  " + names + (f.value ? std::string(" ") + f.value : "");
    // Pads to 28 columns, or to two blanks past a longer left part. "  --headless" has 12
    // characters and gets 16 blanks.
    left.resize(std::max<size_t>(left.size() + 2, 28), ' ');
    text += left + f.help + "\n";
  }
  return text;
}

std::string CommandLine::UsageHint() { return "usage: brickleap [flags]; 'brickleap --help' lists them"; }
