#include "core/EncryptManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/Log.h"
#include "engine/Operation.h"

namespace {

// Vectors made with Python's base64 module over the UTF-16 XOR of each text with the default key.
struct Vector {
  const char* plain;
  const char* scrambled;
};
constexpr Vector kVectors[] = {
    {"", ""},
    {"P", "Ag=="},
    {"Coins", "EQReDCI="},
    {"Player", "AgdWGzRA"},
    {"Player1", "AgdWGzRAYw=="},
    {"Ground_Die_13", "FRlYFz9WDS9eBw4DYQ=="},
    {"Rk7bQ2Rk7bQ2", "AAAAAAAAAAAAAAAA"},  // twelve units: each key unit used twice
    {"caf\xC3\xA9", "MQpRwos="},
    {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", "5pa35p2H6Kqp"},
    {"\xF0\x9F\x98\x80x", "8Ku5q08="},  // a surrogate pair, XORed unit by unit
};

TEST(EncryptManager, MatchesAnIndependentBase64AndRoundTrips) {
  const EncryptManager& em = EncryptManager::getInstance();
  EXPECT_EQ(&em, &EncryptManager::getInstance());
  const bool defaultKey = EncryptManager::KEY == "Rk7bQ2";
  for (const Vector& v : kVectors) {
    SCOPED_TRACE(v.plain);
    if (defaultKey) {
      EXPECT_EQ(em.encode(v.plain), v.scrambled);
      EXPECT_EQ(em.decode(v.scrambled), v.plain);
    }
    EXPECT_EQ(em.decode(em.encode(v.plain)), v.plain);
  }
}

TEST(EncryptManager, CompileTimeLiteralsMatchEncode) {
  const EncryptManager& em = EncryptManager::getInstance();
  EXPECT_EQ(SCRAMBLED(""), em.encode(""));
  EXPECT_EQ(SCRAMBLED("P"), em.encode("P"));
  EXPECT_EQ(SCRAMBLED("Player"), em.encode("Player"));
  EXPECT_EQ(SCRAMBLED("Ground_Die_13"), em.encode("Ground_Die_13"));
  EXPECT_EQ(DECODED("TortanssJump"), "TortanssJump");
  EXPECT_EQ(DECODED(""), "");  // numbers are turned into label text with this
}

TEST(EncryptManager, TextThatIsNotBase64DecodesToNothingWithALogLine) {
  Log::SetQuiet(true);
  const EncryptManager& em = EncryptManager::getInstance();
  for (const char* bad : {"abc", "ab$d", "a=bc", "YQ=a", "YQ==YQ==", "===="}) {
    SCOPED_TRACE(bad);
    Log::ClearCaptured();
    EXPECT_EQ(em.decode(bad), "");
    EXPECT_TRUE(Log::Contains("not Base64"));
  }
  Log::ClearCaptured();
  EXPECT_EQ(em.decode(em.encode("ab")), "ab");  // one pad character is fine
  EXPECT_FALSE(Log::Contains("not Base64"));
}

// The plain text of a scrambled identifier must not stand anywhere in the program file; this one is
// only ever written inside SCRAMBLED() and compared through a compile-time hash.
TEST(EncryptManager, PlainTextOfAScrambledLiteralIsNotInTheProgram) {
  constexpr uint64_t kPlainHash = OpHash("QuietMarkerIdentifier");
  const std::string_view scrambled = SCRAMBLED("QuietMarkerIdentifier");
  const std::string plain = EncryptManager::getInstance().decode(scrambled);
  ASSERT_EQ(OpHash(plain), kPlainHash);

  std::ifstream in("/proc/self/exe", std::ios::binary);
  const std::string program{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_GT(program.size(), 0u);
  EXPECT_NE(program.find(scrambled), std::string::npos);  // the search itself works
  EXPECT_EQ(program.find(plain), std::string::npos);
}

}  // namespace
