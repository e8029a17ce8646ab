#pragma once
#include <string>
#include <string_view>
#include <vector>

class MoCatalogue;

// Which language the game speaks: the player's saved choice, else the system's (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG, as gettext reads them), else English.
namespace Language {
inline constexpr const char* kDomain = "brickleap";
inline constexpr const char* kSettingKey = "language";  // "" follows the system

// The languages the game has, English first.
const std::vector<std::string>& Offered();
std::string NativeName(std::string_view code);  // "Deutsch"; the code itself when unknown
// The first offered language the system asks for, "en" when none.
std::string FromEnvironment();
// The saved choice ("" when following the system) and the language in use.
std::string Chosen();
std::string Current();
// Saves a choice ("" to follow the system again) and speaks it from the next text on. An unknown code
// is logged and ignored.
void Choose(std::string_view code);
// Points the catalogue at DataPath("locale") and picks the language; texts call it themselves.
void EnsureStarted();
// The catalogue the game reads itself where the C library's gettext cannot (the browser); null with
// gettext, and for English.
const MoCatalogue* Catalogue();
// Speaks the catalogue of locale/<folder> for this run only, offered or not, and saves nothing: the
// layout check's pseudo-language. Restart goes back to the saved or system choice.
void Speak(std::string_view folder);
// For tests and a changed data root: start over with the store and environment as they are now.
void Restart();
}  // namespace Language
