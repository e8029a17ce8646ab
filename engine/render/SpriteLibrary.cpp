/*
 * Turns text art into sprites packed on shared surfaces and finds them by name. LoadDirectory
 * passes each .art file to LoadText, whose Parser reads it line by line, gathers a SheetText and
 * hands it to Pack, which paints one surface and registers its sprites. The results live in the
 * single Library behind Lib(), which only grows, so pointers handed out stay valid as long as it
 * does. A mistake in the text is logged and reading goes on, so one bad sprite does not cost the
 * others.
 */
#include "engine/render/SpriteLibrary.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/Limits.h"
#include "engine/Log.h"
#include "engine/OutsideInput.h"
#include "engine/render/Color.h"

namespace {

// One sprite as read from the text, before it is packed into its sheet.
struct Drawn {
  std::string name;
  int w = 0, h = 0;
  float pivotX = 0, pivotY = 0;
  std::vector<char> cells;  // w * h palette characters, top row first
};

// A recolouring of the whole sheet. Characters missing from colours keep their palette colour.
struct Variant {
  std::string suffix;
  std::map<char, Color> colours;
};

// One sheet while it is being gathered. Pack reads it only when the sheet is complete, so
// unitsPerPixel and the variants apply to all its sprites, wherever in the sheet's text they
// stand.
struct SheetText {
  std::string name;
  float unitsPerPixel = 1;
  std::map<char, Color> palette;
  std::vector<Variant> variants;
  std::vector<Drawn> sprites;
};

// Owns its surface and frees it once, so it is kept behind a unique_ptr and must not be copied.
struct SheetSurface {
  SDL_Surface* surface = nullptr;
  std::string name;
  ~SheetSurface() {
    if (surface) SDL_FreeSurface(surface);
  }
};

struct Library {
  std::vector<std::unique_ptr<Sprite>> sprites;  // load order; addresses never change
  // Points into sprites above. std::less<> allows a lookup by string_view without building a
  // string.
  std::map<std::string, const Sprite*, std::less<>> byName;
  std::vector<std::unique_ptr<SheetSurface>> sheets;
  // Canonical paths, so one file reached by two spellings of its folder is loaded once.
  std::set<std::string> loadedFiles;
  // Rises by one with each sheet packed.
  uint64_t revision = 0;
};

Library& Lib() {
  static Library library;
  return library;
}

// Dropping '\r' as well lets files with Windows line ends read the same.
std::string_view Trim(std::string_view s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string_view::npos) return {};
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// Header lines may end in a comment; rows never hold '#'.
std::string_view StripComment(std::string_view s) {
  size_t hash = s.find('#');
  return Trim(hash == std::string_view::npos ? s : s.substr(0, hash));
}

// The words are views into s, so they are valid only as long as the text behind it.
std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    size_t j = i;
    while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
    if (j > i) out.push_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

// The whole word must be a number: "4x" is refused, although out may already hold the 4 by then.
// ToInt works the same way.
bool ToFloat(std::string_view s, float& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

bool ToInt(std::string_view s, int& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "1a1c2c", "#1a1c2c" or "1a1c2c80" (with alpha).
bool ParseColour(std::string_view s, Color& out) {
  if (!s.empty() && s[0] == '#') s.remove_prefix(1);
  if (s.size() != 6 && s.size() != 8) return false;
  // Alpha starts at 255, so six digits give a solid colour, while the eight of "1a1c2c80" set it
  // to 128. out is written only on success.
  uint8_t v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < s.size() / 2; ++i) {
    int hi = HexDigit(s[2 * i]), lo = HexDigit(s[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    v[i] = static_cast<uint8_t>(hi * 16 + lo);
  }
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

// A variant's name goes before a frame number: walk_0 in the "fire" variant is walk_fire_0.
std::string VariantName(const std::string& name, const std::string& variant) {
  size_t digits = name.size();
  while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') --digits;
  // Only digits after an underscore count as a frame number: "walk_12" becomes "walk_fire_12", but
  // "box2" becomes "box2_fire".
  if (digits < name.size() && digits > 0 && name[digits - 1] == '_')
    return name.substr(0, digits) + variant + "_" + name.substr(digits);
  return name + "_" + variant;
}

// '.' is the clear pixel and '#' starts a comment, so neither can stand for a colour.
bool ValidPaletteChar(std::string_view s) { return s.size() == 1 && s[0] != '.' && s[0] != '#'; }

// A state machine over lines: mode_ says which block is open and so which method reads the next
// line. An object serves for one Run, and it refers to the text and origin without copying them,
// so both must outlive it.
class Parser {
 public:
  Parser(std::string_view text, const std::string& origin) : text_(text), origin_(origin) {}

  bool Run() {
    size_t pos = 0;
    // The <= lets the last line be read without a newline after it; text ending in a newline just
    // yields one more empty line, which Line skips.
    while (pos <= text_.size()) {
      size_t nl = text_.find('\n', pos);
      if (nl == std::string_view::npos) nl = text_.size();
      ++line_;
      Line(text_.substr(pos, nl - pos));
      pos = nl + 1;
    }
    if (mode_ == Mode::Sprite) {
      Error(spriteLine_, "sprite '" + sprite_.name + "' has no 'end'");
      // A sprite cut off by the end of the text is reported but still kept if its rows are good.
      FinishSprite();
    } else if (mode_ != Mode::Top) {
      Error(line_, "block opened on line " + std::to_string(blockLine_) + " has no 'end'");
    }
    // Sheets are otherwise packed when the next 'sheet' line arrives, so the last one needs this
    // call.
    FinishSheet();
    return ok_;
  }

 private:
  enum class Mode { Top, Palette, Variant, Sprite };

  // Only records the failure: ok_ makes Run return false, while the caller decides what to skip.
  void Error(int line, const std::string& what) {
    Log::Error(origin_ + ":" + std::to_string(line) + ": " + what);
    ok_ = false;
  }

  void Line(std::string_view raw) {
    std::string_view trimmed = Trim(raw);
    if (trimmed.empty() || trimmed[0] == '#') return;
    // Rows go on whole, not split into words. Trim has already cut spaces at both ends, so clear
    // pixels at a row's edge must be written as '.'.
    if (mode_ == Mode::Sprite) {
      SpriteLine(trimmed);
      return;
    }
    auto words = Words(StripComment(trimmed));
    if (words.empty()) return;
    if (mode_ == Mode::Palette || mode_ == Mode::Variant) {
      ColourLine(words);
      return;
    }
    TopLine(words);
  }

  void TopLine(const std::vector<std::string_view>& w) {
    if (w[0] == "sheet") {
      if (w.size() != 2) return Error(line_, "'sheet' needs one name");
      // The sheet so far must be packed before it is replaced, or its sprites would be lost. The
      // new one starts with an empty palette, no variants and a scale of 1.
      FinishSheet();
      sheet_ = SheetText{};
      sheet_.name = std::string(w[1]);
      named_ = true;
    } else if (w[0] == "units_per_pixel") {
      float v;
      // !(v > 0) refuses NaN too, which v <= 0 would let through.
      if (w.size() != 2 || !ToFloat(w[1], v) || !(v > 0))
        return Error(line_, "'units_per_pixel' needs one number above 0");
      sheet_.unitsPerPixel = v;
    } else if (w[0] == "palette") {
      if (w.size() != 1) return Error(line_, "'palette' takes nothing after it");
      mode_ = Mode::Palette;
      blockLine_ = line_;
    } else if (w[0] == "variant") {
      if (w.size() != 2) return Error(line_, "'variant' needs one name");
      sheet_.variants.push_back(Variant{std::string(w[1]), {}});
      mode_ = Mode::Variant;
      blockLine_ = line_;
    } else if (w[0] == "sprite") {
      StartSprite(w);
    } else if (w[0] == "end") {
      Error(line_, "'end' with no open block");
    } else {
      Error(line_, "unknown word '" + std::string(w[0]) + "'");
    }
  }

  void ColourLine(const std::vector<std::string_view>& w) {
    // No clash with a colour is possible, since a palette character is a single character.
    if (w[0] == "end" && w.size() == 1) {
      mode_ = Mode::Top;
      return;
    }
    Color c;
    if (w.size() != 2 || !ValidPaletteChar(w[0]) || !ParseColour(w[1], c))
      return Error(line_, "a colour line is one character (not '.' or '#') and a colour like 1a1c2c");
    if (mode_ == Mode::Palette) {
      sheet_.palette[w[0][0]] = c;
    } else {
      // A variant can only recolour what exists, so the palette has to come before it in the text.
      if (!sheet_.palette.count(w[0][0]))
        return Error(line_, "variant colour '" + std::string(w[0]) + "' is not in the palette");
      sheet_.variants.back().colours[w[0][0]] = c;
    }
  }

  // sprite NAME [WxH] [pivot X,Y | pivot center | pivot bottom]
  void StartSprite(const std::vector<std::string_view>& w) {
    // The block opens even if the header proves wrong, so the rows below are swallowed up to 'end'
    // instead of each being reported as an unknown word.
    mode_ = Mode::Sprite;
    spriteLine_ = line_;
    sprite_ = Drawn{};
    spriteBad_ = false;
    spriteUnknown_ = false;
    wantW_ = wantH_ = -1;
    pivotKind_ = PivotKind::Center;
    if (w.size() < 2) {
      Error(line_, "'sprite' needs a name");
      spriteBad_ = true;
      return;
    }
    sprite_.name = std::string(w[1]);
    for (size_t i = 2; i < w.size(); ++i) {
      std::string_view t = w[i];
      if (t == "pivot" && i + 1 < w.size()) {
        std::string_view p = w[++i];
        if (p == "center") {
          pivotKind_ = PivotKind::Center;
        } else if (p == "bottom") {
          pivotKind_ = PivotKind::Bottom;
        } else {
          size_t comma = p.find(',');
          if (comma == std::string_view::npos || !ToFloat(p.substr(0, comma), sprite_.pivotX) ||
              !ToFloat(p.substr(comma + 1), sprite_.pivotY)) {
            Error(line_,
                  "pivot is X,Y in pixels from the bottom-left, 'center' or 'bottom', not '" + std::string(p) + "'");
            spriteBad_ = true;
          }
          pivotKind_ = PivotKind::Given;
        }
      } else if (size_t x = t.find('x'); x != std::string_view::npos && wantW_ < 0) {
        // "16x24" splits at the 'x' into 16 and 24. As wantW_ is then no longer negative, a second
        // size falls through to the error below.
        if (!ToInt(t.substr(0, x), wantW_) || !ToInt(t.substr(x + 1), wantH_) || wantW_ <= 0 || wantH_ <= 0) {
          Error(line_, "size is WIDTHxHEIGHT in pixels, not '" + std::string(t) + "'");
          spriteBad_ = true;
        }
      } else {
        Error(line_, "unexpected '" + std::string(t) + "' in the sprite line");
        spriteBad_ = true;
      }
    }
    // Sprites reach the library only when their sheet is packed, so names finished earlier in this
    // text are looked up in seen_.
    if (Lib().byName.count(sprite_.name) || seen_.count(sprite_.name)) {
      Error(line_, "a sprite named '" + sprite_.name + "' already exists");
      spriteBad_ = true;
    }
  }

  void SpriteLine(std::string_view row) {
    if (row == "end") {
      FinishSprite();
      return;
    }
    // A header inside an open sprite means its 'end' was forgotten.
    auto words = Words(StripComment(row));
    // A row is one unbroken word, so two or more words can only be a header. The open sprite is
    // closed first and the line then handled as a header, so the next sprite is not lost with it.
    if (words.size() > 1 || (words.size() == 1 && (words[0] == "sprite" || words[0] == "sheet"))) {
      Error(spriteLine_, "sprite '" + sprite_.name + "' has no 'end'");
      FinishSprite();
      TopLine(words);
      return;
    }
    if (spriteBad_) return;
    int width = static_cast<int>(row.size());
    // The first row sets the width that the others must match.
    if (sprite_.h == 0) sprite_.w = width;
    if (width != sprite_.w) {
      Error(line_, "row " + std::to_string(sprite_.h + 1) + " of sprite '" + sprite_.name + "' is " +
                       std::to_string(width) + " wide, the first row is " + std::to_string(sprite_.w));
      spriteBad_ = true;
      return;
    }
    for (char c : row) {
      // An unknown character is reported once per sprite and stored as '.', so the sprite survives
      // and Pack finds each stored colour in the palette.
      if (c != '.' && !sheet_.palette.count(c)) {
        if (!spriteUnknown_)
          Error(line_,
                std::string("colour '") + c + "' of sprite '" + sprite_.name + "' is not in the palette (drawn clear)");
        spriteUnknown_ = true;
        c = '.';
      }
      sprite_.cells.push_back(c);
    }
    ++sprite_.h;
  }

  void FinishSprite() {
    mode_ = Mode::Top;
    if (spriteBad_) return;
    if (sprite_.h == 0) return Error(spriteLine_, "sprite '" + sprite_.name + "' has no rows");
    // The size in the header is optional and serves only as a check; the rows decide the real one.
    if (wantW_ > 0 && (wantW_ != sprite_.w || wantH_ != sprite_.h))
      return Error(spriteLine_, "sprite '" + sprite_.name + "' says " + std::to_string(wantW_) + "x" +
                                    std::to_string(wantH_) + " but its rows are " + std::to_string(sprite_.w) + "x" +
                                    std::to_string(sprite_.h));
    // The pivot had to wait for the rows: 16 x 24 gives 8, 12 for the centre and 8, 0 for the
    // bottom. A given pivot stays as read.
    if (pivotKind_ == PivotKind::Center) {
      sprite_.pivotX = sprite_.w / 2.0f;
      sprite_.pivotY = sprite_.h / 2.0f;
    } else if (pivotKind_ == PivotKind::Bottom) {
      sprite_.pivotX = sprite_.w / 2.0f;
      sprite_.pivotY = 0;
    }
    // The name is noted before the move below takes it out of sprite_.
    seen_.insert(sprite_.name);
    sheet_.sprites.push_back(std::move(sprite_));
  }

  void FinishSheet() {
    // A sheet without finished sprites makes no surface and uses up no index.
    if (sheet_.sprites.empty()) return;
    // Without any 'sheet' line the file's name serves, so "art/hero.art" gives "hero".
    if (!named_) sheet_.name = std::filesystem::path(origin_).stem().string();
    Pack(sheet_);
    sheet_.sprites.clear();
  }

  // Shelf packing with a clear pixel between sprites; every variant gets its own copy.
  static void Pack(const SheetText& s) {
    // Points into the SheetText, which stays unchanged for as long as Pack runs.
    struct Placed {
      const Drawn* drawn;
      const Variant* variant;
      int x, y;
    };
    std::vector<Placed> placed;
    int widest = 0;
    for (const auto& d : s.sprites) widest = std::max(widest, d.w);
    // The widest sprite plus a clear pixel on either side always fits, so a fresh shelf can take
    // any sprite.
    const int limit = std::max(512, widest + 2);
    int x = 1, y = 1, shelf = 0, sheetW = 0;
    auto place = [&](const Drawn& d, const Variant* v) {
      // With limit 512 and x at 490, a sprite 30 wide would need 521, so it starts a new shelf one
      // clear pixel below the tallest sprite of this one.
      if (x + d.w + 1 > limit) {
        x = 1;
        y += shelf + 1;
        shelf = 0;
      }
      placed.push_back({&d, v, x, y});
      x += d.w + 1;
      shelf = std::max(shelf, d.h);
      // x already includes the gap on the right, so a lone 16 x 24 sprite makes a sheet of 18 x
      // 26.
      sheetW = std::max(sheetW, x);
    };
    // Plain sprites go first, so they are registered before the variants and take a disputed name.
    for (const auto& d : s.sprites) place(d, nullptr);
    for (const auto& v : s.variants)
      for (const auto& d : s.sprites) place(d, &v);
    int sheetH = y + shelf + 1;

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, sheetW, sheetH, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
      Log::Error("cannot make the surface of sheet " + s.name + ": " + SDL_GetError());
      return;
    }
    SDL_FillRect(surface, nullptr, 0);
    Library& lib = Lib();
    // The index this sheet will have once it is added at the end; nothing may add another sheet in
    // between.
    int index = static_cast<int>(lib.sheets.size());
    for (const auto& p : placed) {
      auto* row0 = static_cast<uint8_t*>(surface->pixels);
      bool opaque = true, hardEdged = true;
      for (int r = 0; r < p.drawn->h; ++r) {
        // Rows are pitch bytes apart, which may be more than the width times 4. RGBA32 means the
        // bytes lie in the order r, g, b, a on any machine.
        uint8_t* out = row0 + (p.y + r) * surface->pitch + p.x * 4;
        for (int c = 0; c < p.drawn->w; ++c, out += 4) {
          char ch = p.drawn->cells[static_cast<size_t>(r * p.drawn->w + c)];
          if (ch == '.') {
            // The surface was cleared above, so nothing needs writing. A clear pixel rules out
            // opaque but not hardEdged.
            opaque = false;
            continue;
          }
          Color col = s.palette.at(ch);
          if (p.variant)
            if (auto it = p.variant->colours.find(ch); it != p.variant->colours.end()) col = it->second;
          out[0] = col.r, out[1] = col.g, out[2] = col.b, out[3] = col.a;
          opaque = opaque && col.a == 255;
          hardEdged = hardEdged && (col.a == 255 || col.a == 0);
        }
      }
      auto sprite = std::make_unique<Sprite>();
      sprite->name = p.variant ? VariantName(p.drawn->name, p.variant->suffix) : p.drawn->name;
      // A name already taken keeps its first sprite; this copy is left out, though its pixels stay
      // in the sheet.
      if (lib.byName.count(sprite->name)) {
        Log::Error("sheet " + s.name + ": variant sprite '" + sprite->name + "' already exists");
        continue;
      }
      sprite->sheet = index;
      sprite->x = p.x, sprite->y = p.y, sprite->w = p.drawn->w, sprite->h = p.drawn->h;
      sprite->pivotX = p.drawn->pivotX, sprite->pivotY = p.drawn->pivotY;
      sprite->unitsPerPixel = s.unitsPerPixel;
      sprite->opaque = opaque;
      sprite->hardEdged = hardEdged;
      // The raw pointer outlives the move below, which hands over ownership without moving the
      // Sprite itself.
      lib.byName[sprite->name] = sprite.get();
      lib.sprites.push_back(std::move(sprite));
    }
    auto sheet = std::make_unique<SheetSurface>();
    sheet->surface = surface;
    sheet->name = s.name;
    lib.sheets.push_back(std::move(sheet));
    ++lib.revision;
  }

  enum class PivotKind { Center, Bottom, Given };

  std::string_view text_;
  const std::string& origin_;
  int line_ = 0;
  int blockLine_ = 0;
  int spriteLine_ = 0;
  Mode mode_ = Mode::Top;
  SheetText sheet_;
  bool named_ = false;
  Drawn sprite_;
  // Set by a faulty header or row: the remaining rows are skipped and FinishSprite drops the
  // sprite.
  bool spriteBad_ = false;
  bool spriteUnknown_ = false;
  // -1 while the header has given no size.
  int wantW_ = -1, wantH_ = -1;
  PivotKind pivotKind_ = PivotKind::Center;
  // Names finished in this text, over all its sheets.
  std::set<std::string> seen_;
  bool ok_ = true;
};

}  // namespace

bool SpriteLibrary::LoadDirectory(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<fs::path> files;
  // Takes files directly in the folder, not in those below it, and stops at the first listing
  // error, which is then reported.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".art") files.push_back(it->path());
  if (ec) {
    Log::Error("cannot read the art folder " + folder + ": " + ec.message());
    return false;
  }
  // Sorted, so sheet indices and sprite order are the same on every machine.
  std::sort(files.begin(), files.end());
  bool ok = true;
  for (const auto& path : files) {
    std::string key = fs::weakly_canonical(path, ec).string();
    // Noted before the file is read, so one that could not be read is not tried again by a later
    // call.
    if (!Lib().loadedFiles.insert(key).second) continue;
    std::string text, why;
    // The file is read only if it passes the Inside test; either call can leave its reason in why.
    if (!OutsideInput::Inside(folder, path.string(), why) ||
        !OutsideInput::ReadFile(path.string(), Limits::kArtBytes, text, why)) {
      Log::Error("cannot read art file " + path.string() + ": it " + why);
      ok = false;
      continue;
    }
    // The result covers only reading the folder and its files; mistakes in the text are logged by
    // the parser and do not change it.
    LoadText(text, path.string());
  }
  return ok;
}

// False means at least one error was reported; the good sprites of the text are in the library all
// the same.
bool SpriteLibrary::LoadText(std::string_view text, const std::string& origin) { return Parser(text, origin).Run(); }

// Returns nullptr for an unknown name.
const Sprite* SpriteLibrary::Find(std::string_view name) {
  auto& by = Lib().byName;
  auto it = by.find(name);
  return it == by.end() ? nullptr : it->second;
}

// A snapshot in load order: sprites loaded later are not in it, but its pointers stay good.
std::vector<const Sprite*> SpriteLibrary::All() {
  std::vector<const Sprite*> out;
  out.reserve(Lib().sprites.size());
  for (const auto& s : Lib().sprites) out.push_back(s.get());
  return out;
}

// The library keeps the surface, so callers must not free it. A Sprite's default sheet of -1 gives
// nullptr.
SDL_Surface* SpriteLibrary::Sheet(int index) {
  auto& sheets = Lib().sheets;
  if (index < 0 || index >= static_cast<int>(sheets.size())) return nullptr;
  return sheets[static_cast<size_t>(index)]->surface;
}

int SpriteLibrary::SheetCount() { return static_cast<int>(Lib().sheets.size()); }

const std::string& SpriteLibrary::SheetName(int index) {
  // The method returns a reference, so the empty name for a bad index needs storage that outlives
  // the call.
  static const std::string none;
  auto& sheets = Lib().sheets;
  if (index < 0 || index >= static_cast<int>(sheets.size())) return none;
  return sheets[static_cast<size_t>(index)]->name;
}

// Comparing this with a value kept earlier tells whether sheets have been added since.
uint64_t SpriteLibrary::Revision() { return Lib().revision; }
