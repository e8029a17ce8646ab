/*
 * Turns the bytes of a compiled gettext catalogue into a map from English text to translation and
 * answers lookups from it. Load reads the file and hands its bytes to Read, which settles the byte
 * order from the magic number and then walks two parallel tables, originals and translations,
 * through the bounds-checked Reader. The header entry supplies the plural rule that FindPlural
 * later uses to pick one form.
 */
#include "engine/text/MoCatalogue.h"

#include <cstdint>
#include <fstream>
#include <sstream>

#include "engine/Log.h"

namespace {
constexpr uint32_t kMagic = 0x950412de, kSwappedMagic = 0xde120495;

class Reader {
 public:
  Reader(std::string_view bytes, bool swapped) : b_(bytes), swapped_(swapped) {}
  bool Word(size_t at, uint32_t& out) const {
    // Comparing what is left, not at + 4, keeps the sum from wrapping. With 20 bytes, at = 16
    // passes and at = 17 fails.
    if (at > b_.size() || b_.size() - at < 4) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(b_.data() + at);
    out = swapped_ ? (uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3])
                   : (uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0]);
    return true;
  }
  // Entry i of the table at `table`: a length and an offset, the text NUL-terminated after it.
  bool Text(uint32_t table, uint32_t i, std::string_view& out) const {
    uint32_t length = 0, offset = 0;
    const size_t at = size_t{table} + size_t{i} * 8;
    if (!Word(at, length) || !Word(at + 4, offset)) return false;
    // The <= leaves room for the closing NUL: offset 10 with length 5 needs at least 16 bytes, and
    // byte 15 must be the NUL.
    if (offset > b_.size() || b_.size() - offset <= length || b_[size_t{offset} + length] != '\0') return false;
    out = b_.substr(offset, length);
    return true;
  }

 private:
  std::string_view b_;
  bool swapped_;
};
}  // namespace

bool MoCatalogue::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string why = "cannot be read";
  texts_.clear();
  if (in) {
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (Read(bytes.str(), why)) return true;
  }
  Log::Error("catalogue " + path + " " + why + "; its texts stay English");
  return false;
}

bool MoCatalogue::Read(std::string_view bytes, std::string& why) {
  texts_.clear();
  rule_ = PluralRule();
  uint32_t magic = 0;
  // The magic is read as little-endian first; if it comes out reversed, the file was written in
  // the other order and Reader swaps each word from here on.
  if (!Reader(bytes, false).Word(0, magic) || (magic != kMagic && magic != kSwappedMagic)) {
    why = "is not a compiled catalogue";
    return false;
  }
  const Reader r(bytes, magic == kSwappedMagic);
  uint32_t revision = 0, count = 0, originals = 0, translations = 0;
  if (!r.Word(4, revision) || !r.Word(8, count) || !r.Word(12, originals) || !r.Word(16, translations)) {
    why = "is cut short";
    return false;
  }
  // The major revision is the upper 16 bits. 0 and 1 are accepted, whatever the minor part says.
  if (revision >> 16 > 1) {
    why = "has an unknown revision " + std::to_string(revision >> 16);
    return false;
  }
  for (uint32_t i = 0; i < count; ++i) {
    std::string_view id, text;
    if (!r.Text(originals, i, id) || !r.Text(translations, i, text)) {
      texts_.clear();
      why = "has a text outside the file (entry " + std::to_string(i) + ")";
      return false;
    }
    if (id.empty()) {
      // The header: only the plural rule matters here.
      const size_t at = text.find("Plural-Forms:");
      if (at != std::string_view::npos) {
        std::string_view line = text.substr(at + 13);
        line = line.substr(0, line.find('\n'));
        // A rule that does not parse leaves the default one set at the top of Read, and loading
        // goes on.
        if (!rule_.Parse(line)) Log::Error("catalogue: cannot read its plural rule '" + std::string(line) + "'");
      }
      continue;
    }
    // A plural entry's id is "singular NUL plural"; cutting at the NUL lets FindPlural look it up
    // by the singular alone. The translation keeps its inner NULs.
    texts_[std::string(id.substr(0, id.find('\0')))] = std::string(text);
  }
  return true;
}

const char* MoCatalogue::Find(std::string_view english) const {
  const auto it = texts_.find(std::string(english));
  return it == texts_.end() || it->second.empty() ? nullptr : it->second.c_str();
}

const char* MoCatalogue::FindPlural(std::string_view singular, unsigned long n) const {
  const auto it = texts_.find(std::string(singular));
  if (it == texts_.end()) return nullptr;
  // Forms one after another, each ended by a NUL (the last by the string's own).
  const std::string& forms = it->second;
  size_t at = 0;
  for (int form = rule_.Form(n); form > 0; --form) {
    // Each step moves past one NUL. In "a", "bb", "ccc" stored back to back, form 2 moves at from
    // 0 to 2 to 5. Too few forms give null.
    at = forms.find('\0', at);
    if (at == std::string::npos) return nullptr;
    ++at;
  }
  return at < forms.size() && forms[at] != '\0' ? forms.c_str() + at : nullptr;
}
