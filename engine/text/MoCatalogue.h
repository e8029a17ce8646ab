#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/text/PluralRule.h"

// A compiled catalogue (.mo, as msgfmt writes it) read whole into memory, for a C library without a
// gettext that can. Texts it returns stay valid as long as the catalogue lives.
class MoCatalogue {
 public:
  // False, with a log line saying why, when the file is missing or not a catalogue; what was read
  // before is dropped either way.
  bool Load(const std::string& path);
  bool Read(std::string_view bytes, std::string& why);

  // The translation, or null when the catalogue has none (the caller keeps the English).
  const char* Find(std::string_view english) const;
  // The form for n of a text with a plural, or null.
  const char* FindPlural(std::string_view singular, unsigned long n) const;
  size_t size() const { return texts_.size(); }

 private:
  // By the msgid's first (singular) part: every form of the translation, NUL between them.
  std::unordered_map<std::string, std::string> texts_;
  PluralRule rule_;
};
