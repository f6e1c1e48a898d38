#include "platform/av/SoundFileCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "tests/harness/TemporaryFolder.h"

namespace {

// MPEG 2.5 layer III frames at 8 kbit/s and 8 kHz: 72 bytes that play for 72 ms each, the
// smallest file per second of sound there is.
std::string lowRateFrames(int count) {
  std::string frame(72, '\0');
  frame[0] = '\xFF';
  frame[1] = '\xE3';
  frame[2] = '\x18';
  frame[3] = '\xC0';
  std::string bytes;
  for (int i = 0; i < count; ++i) bytes += frame;
  return bytes;
}

std::string littleEndian(uint32_t value) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(value >> (8 * i));
  return bytes;
}

// A 16-bit mono PCM WAVE file at `rate` that claims `claimed` data bytes and holds `present`;
// its byte rate field says 16000 whatever the rate.
std::string wave(uint32_t claimed, uint32_t present, uint32_t rate = 8000) {
  std::string format = "fmt " + littleEndian(16) + std::string("\x01\x00\x01\x00", 4) +
                       littleEndian(rate) + littleEndian(16000) +
                       std::string("\x02\x00\x10\x00", 4);
  std::string data = "data" + littleEndian(claimed) + std::string(present, '\0');
  return "RIFF" + littleEndian(uint32_t(4 + format.size() + data.size())) + "WAVE" + format + data;
}

struct SoundFileCase {
  const char* name;
  std::function<std::string()> bytes;
  const char* problem;  // a part of the message; empty: the file may be decoded
};

class SoundFileCheckTest : public testing::TestWithParam<SoundFileCase> {};

TEST_P(SoundFileCheckTest, RefusesFromSizeAndHeadersWhatNoButtonSoundNeeds) {
  TemporaryFolder folder;
  std::string path = folder.write("sound.mp3", GetParam().bytes());
  std::string problem = SoundFileCheck::problemWith(path);
  if (*GetParam().problem) {
    EXPECT_THAT(problem, testing::StartsWith(path + ": "));
    EXPECT_THAT(problem, testing::HasSubstr(GetParam().problem));
  } else {
    EXPECT_EQ(problem, "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sounds, SoundFileCheckTest,
    testing::Values(
        SoundFileCase{"ShortFrames", [] { return lowRateFrames(400); }, ""},  // 28.8 s
        SoundFileCase{"LongFrames", [] { return lowRateFrames(420); }, "plays for 30 s"},
        SoundFileCase{"LongFramesAfterATag",
                      [] {
                        return std::string("ID3\x04\x00\x00\x00\x00\x00\x05", 10) +
                               std::string(5, 'x') + lowRateFrames(1000);
                      },
                      "plays for 72 s"},
        SoundFileCase{
            "LongFramesAfterATagClaimingTooMuch",
            [] { return std::string("ID3\x04\x00\x00\x7f\x7f\x7f\x7f", 10) + lowRateFrames(1000); },
            "plays for 72 s"},
        // A decoder finds frames again after damage, so the check does too.
        SoundFileCase{"LongFramesBetweenJunk",
                      [] {
                        return lowRateFrames(1) + "junk" + lowRateFrames(300) + "junk" +
                               lowRateFrames(300);
                      },
                      "plays for 43 s"},
        SoundFileCase{"TooLarge",
                      [] { return lowRateFrames(10) + std::string(4 * 1024 * 1024, '\0'); },
                      "bytes, more than the 4194304 a sound may have"},
        SoundFileCase{"ShortWave", [] { return wave(16000 * 5, 16000 * 5); }, ""},
        SoundFileCase{"LongWave", [] { return wave(16000 * 40, 16000 * 40); }, "plays for 40 s"},
        SoundFileCase{"WaveClaimingMoreThanItHolds", [] { return wave(0xFFFFFFFF, 16000); }, ""},
        // At 100 samples a second 40 kB last 200 s, whatever the byte rate field claims.
        SoundFileCase{"SlowWave", [] { return wave(40000, 40000, 100); }, "plays for 200 s"},
        SoundFileCase{"Text", [] { return std::string("this is text, not a sound\n"); },
                      "not an MP3 or WAV sound"},
        SoundFileCase{"Empty", [] { return std::string(); }, "not an MP3 or WAV sound"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SoundFileCheck, TheButtonSoundPassesAndAMissingFileDoesNot) {
  EXPECT_EQ(SoundFileCheck::problemWith(std::string(KT_SOURCE_DIR) + "/resources/select.mp3"), "");
  EXPECT_THAT(SoundFileCheck::problemWith("/no/such/sound.mp3"), testing::HasSubstr("no such"));
}

}  // namespace
