#include "engine/text/Translate.h"

#include "engine/text/Language.h"

#if __has_include(<libintl.h>)
#include <libintl.h>
#define BRICKLEAP_GETTEXT 1
#endif

const char* Tr(const char* english) {
  Language::EnsureStarted();
#ifdef BRICKLEAP_GETTEXT
  return dgettext(Language::kDomain, english);
#else
  return english;
#endif
}

std::string TrN(const char* singular, const char* plural, unsigned long n) {
  Language::EnsureStarted();
#ifdef BRICKLEAP_GETTEXT
  return dngettext(Language::kDomain, singular, plural, n);
#else
  return n == 1 ? singular : plural;
#endif
}
