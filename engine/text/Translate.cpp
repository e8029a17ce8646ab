/*
 * Looks up texts by one of two routes chosen at compile time: the C library's gettext, or the
 * catalogue that Language holds. Both lookups start Language first, so a text may be asked for
 * before any other setup.
 */
#include "engine/text/Translate.h"

#include "engine/text/Language.h"

// The browser's C library names gettext but its catalogue reader faults on a loaded catalogue: the
// browser reads the catalogues itself.
#if __has_include(<libintl.h>) && !defined(__EMSCRIPTEN__)
#include <libintl.h>
#define BRICKLEAP_GETTEXT 1
#else
#include "engine/text/MoCatalogue.h"
#endif

const char* Tr(const char* english) {
  Language::EnsureStarted();
#ifdef BRICKLEAP_GETTEXT
  return dgettext(Language::kDomain, english);
#else
  const MoCatalogue* c = Language::Catalogue();
  const char* text = c ? c->Find(english) : nullptr;
  return text ? text : english;
#endif
}

std::string TrN(const char* singular, const char* plural, unsigned long n) {
  Language::EnsureStarted();
#ifdef BRICKLEAP_GETTEXT
  return dngettext(Language::kDomain, singular, plural, n);
#else
  const MoCatalogue* c = Language::Catalogue();
  const char* text = c ? c->FindPlural(singular, n) : nullptr;
  // With no translated form English decides: 1 takes the singular, 0 and 5 the plural.
  return text ? text : n == 1 ? singular : plural;
#endif
}

std::string Fill(std::string text, std::string_view name, std::string_view value) {
  const std::string key = "{" + std::string(name) + "}";
  // Replaces the first match only; a text without the placeholder comes back unchanged. "{n}
  // coins" with n as "5" gives "5 coins".
  if (size_t at = text.find(key); at != std::string::npos) text.replace(at, key.size(), value);
  return text;
}
