#include "engine/text/Language.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>

#include "engine/Log.h"
#include "engine/platform/DataRoot.h"
#include "engine/store/SettingsStore.h"

// The browser's C library names gettext but its catalogue reader faults on a loaded catalogue: the
// browser reads the catalogues itself.
#if __has_include(<libintl.h>) && !defined(__EMSCRIPTEN__)
#include <libintl.h>
#define BRICKLEAP_GETTEXT 1
#else
#include <map>

#include "engine/text/MoCatalogue.h"
#endif

namespace Language {
namespace {

bool g_started = false;
std::string g_current = "en";
std::string g_folder;  // the compiled catalogues: <folder>/<code>/LC_MESSAGES/brickleap.mo

#ifndef BRICKLEAP_GETTEXT
// Each catalogue read once and kept: texts handed out from it stay valid after a change of language.
std::map<std::string, MoCatalogue, std::less<>> g_catalogues;
const MoCatalogue* g_catalogue = nullptr;
#endif

bool IsOffered(std::string_view code) {
  for (const std::string& o : Offered())
    if (o == code) return true;
  return false;
}

// "de_AT.UTF-8" -> "de"; "C" and "POSIX" ask for nothing.
std::string LanguageOf(std::string_view locale) {
  size_t end = locale.find_first_of("_.@");
  std::string code(locale.substr(0, end));
  for (char& c : code) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return code == "c" || code == "posix" ? "" : code;
}

void Apply(const std::string& code) {
  g_current = code;
#ifdef BRICKLEAP_GETTEXT
  // Only messages follow the language: numbers in saves and logs keep their dots.
  if (!std::setlocale(LC_MESSAGES, "") || std::string_view(std::setlocale(LC_MESSAGES, nullptr)) == "C")
    if (!std::setlocale(LC_MESSAGES, "C.UTF-8")) std::setlocale(LC_MESSAGES, "en_US.UTF-8");
  // gettext reads LANGUAGE first; setting it is the one way to pick a catalogue under any locale.
  setenv("LANGUAGE", code.c_str(), 1);
  // setlocale again drops gettext's cache of already translated texts.
  std::setlocale(LC_MESSAGES, std::setlocale(LC_MESSAGES, nullptr));
#else
  g_catalogue = nullptr;
  if (code == "en") return;  // the texts themselves
  auto [it, added] = g_catalogues.try_emplace(code);
  if (added) it->second.Load(g_folder + "/" + code + "/LC_MESSAGES/" + kDomain + ".mo");
  g_catalogue = &it->second;
#endif
}

}  // namespace

const std::vector<std::string>& Offered() {
  static const std::vector<std::string> codes = {"en", "de", "es", "fr"};
  return codes;
}

std::string NativeName(std::string_view code) {
  if (code == "en") return "English";
  if (code == "de") return "Deutsch";
  if (code == "es") return "Español";
  if (code == "fr") return "Français";
  return std::string(code);
}

std::string FromEnvironment() {
  // The system's own words, kept from before the game set LANGUAGE itself.
  static const std::string kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  static std::string first[4];
  static bool read = false;
  if (!read) {
    for (int i = 0; i < 4; ++i)
      if (const char* v = std::getenv(kNames[i].c_str())) first[i] = v;
    read = true;
  }
  for (const std::string& value : first) {
    if (value.empty()) continue;
    // LANGUAGE is a list "fr:de"; the others one locale.
    size_t pos = 0;
    while (pos <= value.size()) {
      size_t end = value.find(':', pos);
      if (end == std::string::npos) end = value.size();
      std::string code = LanguageOf(std::string_view(value).substr(pos, end - pos));
      if (IsOffered(code)) return code;
      pos = end + 1;
    }
    // The first variable that is set decides, as in gettext; a language we lack falls to English.
    return "en";
  }
  return "en";
}

std::string Chosen() { return SettingsStore::Current().GetString(kSettingKey); }

std::string Current() {
  EnsureStarted();
  return g_current;
}

void Choose(std::string_view code) {
  if (!code.empty() && !IsOffered(code)) {
    Log::Error("language: no '" + std::string(code) + "'; keeping " + Current());
    return;
  }
  SettingsStore::Current().SetString(kSettingKey, code);
  Restart();
}

void EnsureStarted() {
  if (g_started) return;
  g_started = true;
  g_folder = DataPath("locale");
  std::error_code ec;
  if (!std::filesystem::is_directory(g_folder, ec)) g_folder = BRICKLEAP_BUILD_LOCALE;
#ifdef BRICKLEAP_GETTEXT
  bindtextdomain(kDomain, g_folder.c_str());
  bind_textdomain_codeset(kDomain, "UTF-8");
#endif
  std::string chosen = Chosen();
  if (!chosen.empty() && !IsOffered(chosen)) {
    Log::Error("language: the saved '" + chosen + "' is not offered; following the system");
    chosen.clear();
  }
  Apply(chosen.empty() ? FromEnvironment() : chosen);
  Log::Info("language: " + g_current + (chosen.empty() ? " (the system's)" : " (chosen in the settings)"));
}

const MoCatalogue* Catalogue() {
#ifdef BRICKLEAP_GETTEXT
  return nullptr;
#else
  EnsureStarted();
  return g_catalogue;
#endif
}

void Speak(std::string_view folder) {
  EnsureStarted();
  Apply(std::string(folder));
}

void Restart() {
  g_started = false;
  EnsureStarted();
}

}  // namespace Language
