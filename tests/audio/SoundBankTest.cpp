/*
 * Loads the game's own sound folder and small made-up scripts into banks, then checks the clips as
 * a player would hear them and as they are written to disk. Loading only plans a clip; asking it
 * for samples or stats synthesises them, so checks that nothing is made yet have to come before
 * any such call. Releasing a clip puts it back in the planned state. The tests build their own
 * banks but share the captured log, which they clear just before the work whose messages they look
 * for.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/audio/SoundBank.h"

namespace fs = std::filesystem;

namespace {
// The clip names listed in the first column of the README's tables.
std::set<std::string> ListedNames() {
  std::ifstream in(BRICKLEAP_SOURCE_DIR "/data/sound/README.md");
  std::set<std::string> names;
  std::string line;
  // In a row starting "| `jump`" the name begins at index 3 and the closing backtick is at 7, so 7
  // - 3 = 4 letters are taken. Header and separator rows lack the opening backtick and are
  // skipped.
  while (std::getline(in, line))
    if (line.rfind("| `", 0) == 0) names.insert(line.substr(3, line.find('`', 3) - 3));
  return names;
}

// Little-endian, as WAV headers are. Each byte goes through uint8_t first because char may be
// signed, and a byte of 0x80 or more would then spread ones over the higher bytes. There is no
// bounds check, so the caller makes sure that at + 3 is inside the string.
uint32_t Read32(const std::string& b, size_t at) {
  return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 | static_cast<uint8_t>(b[at + 2]) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
uint16_t Read16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}
}  // namespace

TEST(SoundBank, TheGamesSoundSetLoadsCleanAndEveryClipIsListedAndSoundsRight) {
  SoundBank bank;
  ASSERT_EQ(bank.LoadFolder(BRICKLEAP_SOURCE_DIR "/data/sound"), 0);
  std::vector<std::string> names = bank.Names();
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), ListedNames());
  // Loading only plans the clips; each is synthesised when first heard, as long as it was planned.
  for (const std::string& name : names) EXPECT_FALSE(bank.Find(name)->made()) << name;
  // Cleared after loading, so the "frames long" check near the end sees only what synthesis logs.
  Log::ClearCaptured();
  for (const char* music : {"menu", "overworld", "underground", "water", "star", "castle"}) {
    ASSERT_NE(bank.Find(music), nullptr) << music;
    EXPECT_TRUE(bank.Find(music)->music()) << music;
    EXPECT_GT(bank.Find(music)->seconds(), 8) << music;
  }
  for (const std::string& name : names) {
    const AudioClip& clip = *bank.Find(name);
    ClipStats s = clip.Stats();
    EXPECT_GT(s.peak, 0.2f) << name << " is too quiet";
    EXPECT_LT(s.peak, 0.99f) << name;
    EXPECT_EQ(s.clipped, 0) << name;
    EXPECT_LT(std::fabs(s.dc), 0.003f) << name;
    if (!clip.music()) {
      EXPECT_LT(clip.seconds(), 8) << name << " is long for an effect or jingle";
    }
    // Effects start at once: something is heard within the first 20 ms.
    float early = 0;
    // The second condition keeps the scan inside a clip shorter than the 20 ms window.
    for (size_t i = 0; i < AudioClip::kRate / 50 && i < clip.frames(); ++i)
      early = std::max(early, std::fabs(clip.Sample(i)));
    if (!clip.music()) {
      EXPECT_GT(early, 0.02f) << name << " starts late";
    }
  }
  EXPECT_FALSE(Log::Contains("frames long")) << "a clip's length differs from its plan";
  // Two null pointers would also compare equal, so the next line is needed to show that the clip
  // was really found.
  EXPECT_EQ(SoundBank::Get("jump"), SoundBank::Shared().Find("jump"));
  EXPECT_NE(SoundBank::Get("jump"), nullptr);
}

TEST(SoundBank, ExportWritesEveryClipAsA16BitPcmWav) {
  SoundBank bank;
  ASSERT_EQ(bank.LoadTexts({{"t.sfx",
                             "sound beep\n  wave sine\n  pitch 440\n  length 0.1\nend\n"
                             "sound tick\n  wave square\n  length 0.01\nend\n"}}),
            0);
  fs::path dir = fs::temp_directory_path() /
                 ("brickleap_wav_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  // The folder name can come up again in a later run, so leftovers are removed first. WriteWavs
  // then has to create both this folder and "out" inside it.
  fs::remove_all(dir);
  ASSERT_TRUE(bank.WriteWavs((dir / "out").string()));
  for (const char* name : {"beep", "tick"}) {
    std::ifstream in(dir / "out" / (std::string(name) + ".wav"), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string b = ss.str();
    const AudioClip& clip = *bank.Find(name);
    // A 44-byte header, then two bytes for each mono frame. This is an assertion because the reads
    // below index into the string unchecked.
    ASSERT_EQ(b.size(), 44 + 2 * clip.frames()) << name;
    EXPECT_EQ(b.substr(0, 4), "RIFF");
    // The RIFF size counts only what follows the first 8 bytes, the tag and the size field itself.
    EXPECT_EQ(Read32(b, 4), b.size() - 8);
    EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(Read32(b, 16), 16u);
    EXPECT_EQ(Read16(b, 20), 1);  // PCM
    EXPECT_EQ(Read16(b, 22), 1);  // mono
    EXPECT_EQ(Read32(b, 24), static_cast<uint32_t>(AudioClip::kRate));
    EXPECT_EQ(Read32(b, 28), static_cast<uint32_t>(AudioClip::kRate * 2));
    EXPECT_EQ(Read16(b, 32), 2);
    EXPECT_EQ(Read16(b, 34), 16);
    EXPECT_EQ(b.substr(36, 4), "data");
    EXPECT_EQ(Read32(b, 40), 2 * clip.frames());
    // Sample i starts at byte 44 + 2 * i, so the second one compared, sample 97, is read from byte
    // 238.
    for (size_t i = 0; i < clip.frames(); i += 97)
      EXPECT_EQ(static_cast<int16_t>(Read16(b, 44 + 2 * i)), clip.samples()[i]) << name << " sample " << i;
  }
  // A folder that cannot be made is reported, not a crash.
  std::ofstream(dir / "file") << "x";
  // Messages are still captured while quiet, which the Contains check below relies on. The setting
  // outlives this test, so it is put back afterwards.
  Log::SetQuiet(true);
  Log::ClearCaptured();
  // "file" is a regular file, so no folder can be created beneath it, whatever rights the test
  // runs with.
  EXPECT_FALSE(bank.WriteWavs((dir / "file" / "sub").string()));
  EXPECT_TRUE(Log::Contains("sound: cannot make the folder"));
  Log::SetQuiet(false);
  fs::remove_all(dir);
}

// Each theme's loop lasts a minute or more and its end joins its start: no step at the join larger
// than the waveform takes beside it (a click), and no hush there (a gap).
TEST(SoundBank, EachThemeLoopsForAMinuteAndItsEndJoinsItsStart) {
  SoundBank bank;
  Log::ClearCaptured();
  ASSERT_EQ(bank.LoadFolder(BRICKLEAP_SOURCE_DIR "/data/sound"), 0);
  EXPECT_FALSE(Log::Contains("the loop has a gap"));
  // "star" is left out: the loading test above asks no more of it than to last over 8 seconds.
  for (const char* theme : {"menu", "overworld", "underground", "water", "castle"}) {
    SCOPED_TRACE(theme);
    const AudioClip& clip = *bank.Find(theme);
    ASSERT_TRUE(clip.music());
    EXPECT_GE(clip.seconds(), 60);
    const size_t n = clip.frames();
    const size_t near = AudioClip::kRate / 100;  // 10 ms either side
    float step = 0;
    // Finds the largest step between neighbouring samples just after the start and just before the
    // end, as the measure for the join.
    for (size_t i = 1; i < near; ++i) {
      step = std::max(step, std::fabs(clip.Sample(i) - clip.Sample(i - 1)));
      step = std::max(step, std::fabs(clip.Sample(n - i) - clip.Sample(n - i - 1)));
    }
    // If the largest step nearby is 0.02, the jump from last sample to first may be up to 0.031.
    // The small constant keeps a nearly silent join from failing on rounding.
    EXPECT_LE(std::fabs(clip.Sample(0) - clip.Sample(n - 1)), 1.5f * step + 1e-3f) << "a click at the join";
    auto rms = [&](size_t from, size_t count) {
      double sum = 0;
      for (size_t i = 0; i < count; ++i)
        sum += static_cast<double>(clip.Sample((from + i) % n)) * clip.Sample((from + i) % n);
      return std::sqrt(sum / count);
    };
    // The window takes the last tenth of a second and the first; the modulo in rms carries it
    // across the join, as playback would.
    const size_t around = AudioClip::kRate / 10;
    EXPECT_GT(rms(n - around, 2 * around), 0.1 * clip.Stats().rms) << "a gap at the join";
    // Let go, it is made again the same.
    const int16_t probe = clip.samples()[n / 3];
    // Copied before the release, so the second making is compared with the first and not with
    // itself.
    const ClipStats stats = clip.Stats();
    EXPECT_TRUE(clip.Release());
    EXPECT_FALSE(clip.made());
    EXPECT_EQ(clip.samples()[n / 3], probe);
    EXPECT_EQ(clip.Stats().rms, stats.rms);
    // Keeps the themes from piling up in memory, and leaves "castle" unmade for the last check
    // below.
    clip.Release();
  }
  // Making everything ahead makes the effects and jingles only.
  bank.MakeAll();
  EXPECT_TRUE(bank.Find("jump")->made());
  EXPECT_TRUE(bank.Find("clear")->made());
  EXPECT_FALSE(bank.Find("castle")->made());
}
