#pragma once
#include <memory>
#include <string_view>

// A catalogue's "plural=" expression (C syntax over n: ?:, ||, &&, comparisons, + - * / %, !,
// brackets), read once and then asked which form a number takes.
class PluralRule {
 public:
  // English's rule (n != 1) until Parse succeeds.
  PluralRule();
  ~PluralRule();
  PluralRule(PluralRule&&) noexcept;
  PluralRule& operator=(PluralRule&&) noexcept;

  // The header's whole Plural-Forms value ("nplurals=2; plural=(n > 1);"). False, and the rule as it
  // was, when it does not read.
  bool Parse(std::string_view pluralForms);
  int forms() const { return forms_; }
  // The form for n, always below forms().
  int Form(unsigned long n) const;

  struct Node;

 private:
  std::unique_ptr<Node> root_;
  int forms_ = 2;
};
