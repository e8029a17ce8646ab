/*
 * Compares the answers of MoCatalogue with those of Tr and TrN for every text of the translation
 * template, then feeds it broken bytes and checks PluralRule by itself. The texts come from the
 * .pot in the source tree and the catalogues from the build tree, so the .mo files must be built
 * before these tests run. Language::Speak() and Log::SetQuiet() act beyond the test that calls
 * them, which is why each is followed by its counterpart at the end.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/text/Language.h"
#include "engine/text/MoCatalogue.h"
#include "engine/text/PluralRule.h"
#include "engine/text/Translate.h"

namespace {

// Follows the folder layout gettext uses: "fr" gives fr/LC_MESSAGES/brickleap.mo under the build's
// locale folder.
std::string Compiled(const std::string& lang) {
  return BRICKLEAP_BUILD_LOCALE "/" + lang + "/LC_MESSAGES/brickleap.mo";
}

// The template's texts: every msgid, the plural ones with their plural.
struct Entry {
  // An empty plural marks a text without plural forms; the comparison chooses Find() or
  // FindPlural() by it.
  std::string id, plural;
};
std::vector<Entry> TemplateEntries() {
  std::ifstream in(BRICKLEAP_SOURCE_DIR "/po/brickleap.pot");
  std::vector<Entry> out;
  // Takes what lies between the first quote and the line's last character, which must be the
  // closing quote. A backslash is dropped and the character after it kept, so \" gives a plain
  // quote.
  auto quoted = [](const std::string& line) {
    std::string s = line.substr(line.find('"') + 1);
    s.pop_back();
    std::string u;
    for (size_t i = 0; i < s.size(); ++i) u += s[i] == '\\' && i + 1 < s.size() ? s[++i] : s[i];
    return u;
  };
  // A long text is wrapped: its first line "", the rest on the lines after it.
  std::string* open = nullptr;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("msgid \"", 0) == 0) {
      out.push_back({quoted(line), ""});
      // Points into the vector, so the next push_back may leave it dangling; it is set anew right
      // after each one.
      open = &out.back().id;
    } else if (line.rfind("msgid_plural \"", 0) == 0) {
      out.back().plural = quoted(line);
      open = &out.back().plural;
    } else if (open && line.rfind('"', 0) == 0) {
      *open += quoted(line);
    } else {
      // A msgstr line ends the text, so quoted lines that follow it are not added to the msgid.
      open = nullptr;
    }
  }
  if (!out.empty() && out.front().id.empty()) out.erase(out.begin());  // the header
  return out;
}

// The browser's reader gives what the system's gettext gives, text for text and form for form.
TEST(CatalogueReader, AgreesWithGettextOnEveryTextOfEveryLanguage) {
  const std::vector<Entry> entries = TemplateEntries();
  // Without this, a template that could not be read would give no entries and the loops below
  // would pass without comparing anything.
  ASSERT_GT(entries.size(), 50u);
  for (const char* lang : {"de", "es", "fr", "pseudo"}) {
    SCOPED_TRACE(lang);
    MoCatalogue mo;
    ASSERT_TRUE(mo.Load(Compiled(lang)));
    Language::Speak(lang);
    for (const Entry& e : entries) {
      if (e.plural.empty()) {
        const char* found = mo.Find(e.id);
        // Find() gives null for a text it lacks, where gettext gives back the msgid, so the test
        // makes the same substitution.
        EXPECT_EQ(found ? found : e.id, std::string(Tr(e.id.c_str()))) << e.id;
        continue;
      }
      // 0 separates French, which counts it with 1, from German, which counts it as plural; 21
      // ends in 1 but is not singular in these languages.
      for (unsigned long n : {0ul, 1ul, 2ul, 5ul, 21ul}) {
        const char* found = mo.FindPlural(e.id, n);
        EXPECT_EQ(found ? found : (n == 1 ? e.id : e.plural), TrN(e.id.c_str(), e.plural.c_str(), n)) << e.id << n;
      }
    }
  }
  Language::Restart();
}

TEST(CatalogueReader, RefusesWhatIsNotACatalogueAndSaysWhy) {
  std::ifstream in(Compiled("fr"), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const std::string good = bytes.str();
  ASSERT_GT(good.size(), 100u);
  std::string badOffset = good;
  // In a .mo header bytes 12 to 15 hold the offset of the table of original texts. With the low
  // two bytes of a little-endian offset set, it becomes at least 65535.
  badOffset[12] = '\xff';  // the table of texts starts past the end
  badOffset[13] = '\xff';
  const struct {
    const char* what;
    std::string bytes;
    const char* why;
  } cases[] = {
      {"empty", "", "not a compiled catalogue"},
      {"text", "msgid \"PLAY\"\nmsgstr \"JOUER\"\n", "not a compiled catalogue"},
      {"cut after the magic", good.substr(0, 10), "cut short"},
      {"cut in its texts", good.substr(0, good.size() / 2), "outside the file"},
      {"table outside", badOffset, "outside the file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MoCatalogue mo;
    std::string why;
    // A good catalogue is read first so that the refused one has something to clear: PLAY must be
    // found before and gone after.
    ASSERT_TRUE(mo.Read(good, why));
    EXPECT_STREQ(mo.Find("PLAY"), "JOUER");
    EXPECT_FALSE(mo.Read(c.bytes, why));
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
    EXPECT_EQ(mo.Find("PLAY"), nullptr) << "nothing half read is kept";
  }
  Log::SetQuiet(true);
  MoCatalogue missing;
  EXPECT_FALSE(missing.Load("/no/such/catalogue.mo"));
  Log::SetQuiet(false);
}

TEST(PluralRule, ReadsTheRulesOfManyLanguages) {
  const struct {
    const char* forms;
    std::vector<int> for0to5, for11_21_22_101;
  } cases[] = {
      {"nplurals=2; plural=(n != 1);", {1, 0, 1, 1, 1, 1}, {1, 1, 1, 1}},
      {"nplurals=2; plural=(n > 1);", {0, 0, 1, 1, 1, 1}, {1, 1, 1, 1}},
      {"nplurals=1; plural=0;", {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}},
      {"nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
       {2, 0, 1, 1, 1, 2},
       {2, 2, 1, 2}},
      {"nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
       {2, 0, 1, 1, 1, 2},
       {2, 0, 1, 0}},
      {"nplurals=6; plural=(n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : n%100>=11 ? 4 : 5);",
       {0, 1, 2, 3, 3, 3},
       {4, 4, 4, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.forms);
    PluralRule rule;
    ASSERT_TRUE(rule.Parse(c.forms));
    // The first list is indexed by n itself, the second by the position of n in the array below.
    for (unsigned long n = 0; n <= 5; ++n) EXPECT_EQ(rule.Form(n), c.for0to5[n]) << n;
    // 11 and 21 both end in 1, but the fifth rule excludes only 11: 21 gives form 0, while 11
    // falls through to form 2.
    const unsigned long more[] = {11, 21, 22, 101};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(rule.Form(more[i]), c.for11_21_22_101[i]) << more[i];
  }
}

TEST(PluralRule, KeepsTheRuleItHadWhenANewOneDoesNotRead) {
  PluralRule rule;
  ASSERT_TRUE(rule.Parse("nplurals=2; plural=(n > 1);"));
  // The last text has balanced brackets around a plain n, yet it must be refused as well.
  const std::string bads[] = {"",
                              "plural=n>1;",
                              "nplurals=2; plural=(n > ;",
                              "nplurals=2; plural=n ? 1;",
                              "nplurals=0; plural=0;",
                              "nplurals=2; plural=x;",
                              "nplurals=2; plural=(n) 1;",
                              "nplurals=2; plural=" + std::string(10000, '(') + "n" + std::string(10000, ')')};
  for (const std::string& bad : bads) {
    SCOPED_TRACE(bad.substr(0, 40));
    EXPECT_FALSE(rule.Parse(bad));
    // Under n > 1 zero takes form 0; had the rule slipped to n != 1, it would give 1 here.
    EXPECT_EQ(rule.Form(0), 0) << "still French";
    EXPECT_EQ(rule.Form(2), 1);
  }
  // A rule that answers past its forms gives the first.
  ASSERT_TRUE(rule.Parse("nplurals=2; plural=n;"));
  // With two forms only 0 and 1 are valid, and the rule yields 7 for n = 7. Parse() accepts it
  // because the result depends on n.
  EXPECT_EQ(rule.Form(7), 0);
}

}  // namespace
