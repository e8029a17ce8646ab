/*
 * Compiles a catalogue's plural expression into a tree and evaluates it for a number. Parse takes
 * the form count and the expression out of the header line, Parser builds the tree by recursive
 * descent, and Form walks it with Node::Eval. The new tree and count replace the old ones only
 * once both have been accepted, so a failed Parse leaves the earlier rule working.
 */
#include "engine/text/PluralRule.h"

#include <cctype>
#include <string>
#include <vector>

// One operator or operand of the expression, owning its operands. Number uses value, Not uses a,
// the two-sided operators use a and b, and If uses a as the test, b as the yes branch and c as the
// no branch.
struct PluralRule::Node {
  enum class Op { Number, N, Not, Mul, Div, Mod, Add, Sub, Less, LessEq, Greater, GreaterEq, Eq, NotEq, And, Or, If };
  Op op = Op::Number;
  unsigned long value = 0;
  std::unique_ptr<Node> a, b, c;

  // Comparisons give 0 or 1, so "n != 1" is already a form index. The arithmetic is unsigned: "n -
  // 1" for n = 0 wraps to a huge value, which Form then turns into form 0.
  unsigned long Eval(unsigned long n) const {
    switch (op) {
      case Op::Number: return value;
      case Op::N: return n;
      case Op::Not: return !a->Eval(n);
      case Op::Mul: return a->Eval(n) * b->Eval(n);
      case Op::Div: {
        // The divisor is evaluated first because dividing by zero is undefined in C++; such an
        // expression gives 0 instead.
        const unsigned long d = b->Eval(n);
        return d ? a->Eval(n) / d : 0;
      }
      case Op::Mod: {
        const unsigned long d = b->Eval(n);
        return d ? a->Eval(n) % d : 0;
      }
      case Op::Add: return a->Eval(n) + b->Eval(n);
      case Op::Sub: return a->Eval(n) - b->Eval(n);
      case Op::Less: return a->Eval(n) < b->Eval(n);
      case Op::LessEq: return a->Eval(n) <= b->Eval(n);
      case Op::Greater: return a->Eval(n) > b->Eval(n);
      case Op::GreaterEq: return a->Eval(n) >= b->Eval(n);
      case Op::Eq: return a->Eval(n) == b->Eval(n);
      case Op::NotEq: return a->Eval(n) != b->Eval(n);
      case Op::And: return a->Eval(n) && b->Eval(n);
      case Op::Or: return a->Eval(n) || b->Eval(n);
      case Op::If: return a->Eval(n) ? b->Eval(n) : c->Eval(n);
    }
    return 0;
  }
};

namespace {
using Node = PluralRule::Node;
using Op = Node::Op;

// Recursive descent by C's precedence; any error leaves ok false.
class Parser {
 public:
  explicit Parser(std::string_view text) : s_(text) {}

  // Accepts one expression, one optional semicolon and blanks. Anything left over fails the whole
  // text, so a half-read rule is not used.
  std::unique_ptr<Node> Whole() {
    auto e = Conditional(0);
    Skip();
    if (pos_ < s_.size() && s_[pos_] == ';') ++pos_;
    Skip();
    if (pos_ != s_.size()) ok = false;
    return ok ? std::move(e) : nullptr;
  }
  bool ok = true;

 private:
  static constexpr int kMaxDepth = 64;  // a hostile catalogue cannot nest its way to a stack overflow

  void Skip() {
    while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
  }
  // Moves past the token only when it matches; on a mismatch only blanks are skipped, so callers
  // can try one token after another.
  bool Take(std::string_view token) {
    Skip();
    if (s_.substr(pos_, token.size()) != token) return false;
    pos_ += token.size();
    return true;
  }
  static std::unique_ptr<Node> Make(Op op, std::unique_ptr<Node> a, std::unique_ptr<Node> b = nullptr) {
    auto n = std::make_unique<Node>();
    n->op = op;
    n->a = std::move(a);
    n->b = std::move(b);
    return n;
  }

  std::unique_ptr<Node> Conditional(int depth) {
    if (depth > kMaxDepth) {
      ok = false;
      return nullptr;
    }
    // Both branches call Conditional again, which makes ?: group to the right: in "a ? 0 : b ? 1 :
    // 2" the second test becomes the no branch of the first. Without a "?" the test itself is the
    // result.
    auto test = Binary(0, depth);
    if (!ok || !Take("?")) return test;
    auto yes = Conditional(depth + 1);
    if (!ok || !Take(":")) {
      ok = false;
      return nullptr;
    }
    auto no = Conditional(depth + 1);
    if (!ok) return nullptr;
    auto n = Make(Op::If, std::move(test), std::move(yes));
    n->c = std::move(no);
    return n;
  }

  // Levels from loosest: || && (== !=) (< <= > >=) (+ -) (* / %).
  std::unique_ptr<Node> Binary(int level, int depth) {
    struct Tok {
      std::string_view text;
      Op op;
    };
    // Longer tokens stand before their own prefixes. If "<" came before "<=", "n <= 1" would match
    // "<" and then fail on the "=".
    static const std::vector<std::vector<Tok>> levels = {
        {{"||", Op::Or}},
        {{"&&", Op::And}},
        {{"==", Op::Eq}, {"!=", Op::NotEq}},
        {{"<=", Op::LessEq}, {">=", Op::GreaterEq}, {"<", Op::Less}, {">", Op::Greater}},
        {{"+", Op::Add}, {"-", Op::Sub}},
        {{"*", Op::Mul}, {"/", Op::Div}, {"%", Op::Mod}}};
    if (level == static_cast<int>(levels.size())) return Unary(depth);
    // Operands come from the next tighter level, so "n%10==1" groups as (n%10)==1. The loop folds
    // to the left: "10-3-2" becomes (10-3)-2, which is 5.
    auto left = Binary(level + 1, depth);
    while (ok) {
      bool matched = false;
      for (const Tok& t : levels[static_cast<size_t>(level)]) {
        if (!Take(t.text)) continue;
        auto right = Binary(level + 1, depth);
        if (!ok) return nullptr;
        left = Make(t.op, std::move(left), std::move(right));
        matched = true;
        break;
      }
      if (!matched) break;
    }
    return left;
  }

  std::unique_ptr<Node> Unary(int depth) {
    if (depth > kMaxDepth) {
      ok = false;
      return nullptr;
    }
    Skip();
    if (Take("!")) {
      auto a = Unary(depth + 1);
      return ok ? Make(Op::Not, std::move(a)) : nullptr;
    }
    if (Take("(")) {
      // Brackets start again at the loosest level and add no node, since the tree's shape already
      // holds the grouping. The depth grows here, as it does for each "!", so that kMaxDepth can
      // stop the recursion.
      auto e = Conditional(depth + 1);
      if (!ok || !Take(")")) {
        ok = false;
        return nullptr;
      }
      return e;
    }
    if (Take("n")) return Make(Op::N, nullptr);
    Skip();
    if (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) {
      auto n = Make(Op::Number, nullptr);
      while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_])))
        n->value = n->value * 10 + static_cast<unsigned long>(s_[pos_++] - '0');
      return n;
    }
    ok = false;
    return nullptr;
  }

  std::string_view s_;
  size_t pos_ = 0;
};
}  // namespace

// Defined here, where Node is complete, because unique_ptr must see the whole type to delete it.
PluralRule::PluralRule() = default;
PluralRule::~PluralRule() = default;
PluralRule::PluralRule(PluralRule&&) noexcept = default;
PluralRule& PluralRule::operator=(PluralRule&&) noexcept = default;

bool PluralRule::Parse(std::string_view pluralForms) {
  // The expression is looked for after "nplurals=" (9 characters), so the count has to come first
  // in the line.
  const size_t np = pluralForms.find("nplurals="),
               pl = pluralForms.find("plural=", np == std::string_view::npos ? 0 : np + 9);
  if (np == std::string_view::npos || pl == std::string_view::npos) return false;
  int forms = 0;
  for (size_t i = np + 9; i < pluralForms.size() && std::isdigit(static_cast<unsigned char>(pluralForms[i])); ++i)
    forms = forms * 10 + (pluralForms[i] - '0');
  // A missing count reads as 0 and is refused here too.
  if (forms < 1 || forms > 16) return false;
  Parser parser(pluralForms.substr(pl + 7));
  std::unique_ptr<Node> root = parser.Whole();
  if (!root) return false;
  root_ = std::move(root);
  forms_ = forms;
  return true;
}

int PluralRule::Form(unsigned long n) const {
  // The range check is made on the unsigned value, before the cast, so a huge result cannot become
  // a negative index. With two forms, a result of 3 gives form 0; with no tree, n = 5 gives form
  // 1.
  const unsigned long form = root_ ? root_->Eval(n) : (n != 1 ? 1 : 0);
  return form < static_cast<unsigned long>(forms_) ? static_cast<int>(form) : 0;
}
