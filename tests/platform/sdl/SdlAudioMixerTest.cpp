/*
 * Drives the mixer by hand, with no audio device: a test starts voices, pulls a chosen number of
 * frames and compares the samples exactly. Sounds are interleaved stereo, so two values make one
 * frame. Time moves on solely through the frames pulled, which makes endings, reuse and the count
 * of frames left predictable.
 */
#include "platform/sdl/SdlAudioMixer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using Samples = std::vector<int16_t>;

// Each call makes a new shared object, so two sounds with equal values still differ by pointer,
// which is what stop and isPlaying are given.
SdlAudioMixer::Samples stereo(const Samples& samples) {
  return std::make_shared<const Samples>(samples);
}

Samples mixFrames(SdlAudioMixer& mixer, std::size_t frames) {
  // Filled with -1 rather than 0, so that silence has to be written by the mixer and an untouched
  // sample shows.
  Samples out(frames * SdlAudioMixer::kChannels, -1);
  mixer.mix(out.data(), frames);
  return out;
}

struct LoopCase {
  int loops;
  Samples expected;  // 5 frames of the 2-frame sound {1,2},{3,4}
};

class SdlAudioMixerLoopTest : public ::testing::TestWithParam<LoopCase> {};

TEST_P(SdlAudioMixerLoopTest, PlaysTheSoundLoopsPlusOneTimesThenSilence) {
  SdlAudioMixer mixer;
  mixer.start(stereo({1, 2, 3, 4}), GetParam().loops);
  EXPECT_EQ(mixFrames(mixer, 5), GetParam().expected);
  // Five frames outlast one play (2 frames) and two plays (4 frames), while a negative count never
  // runs out.
  EXPECT_EQ(mixer.isSilent(), GetParam().loops >= 0);
}

INSTANTIATE_TEST_SUITE_P(Counts, SdlAudioMixerLoopTest,
                         ::testing::Values(LoopCase{0, {1, 2, 3, 4, 0, 0, 0, 0, 0, 0}},
                                           LoopCase{1, {1, 2, 3, 4, 1, 2, 3, 4, 0, 0}},
                                           LoopCase{-1, {1, 2, 3, 4, 1, 2, 3, 4, 1, 2}}));

TEST(SdlAudioMixer, SumsTheVoicesAndClipsAtTheSampleLimits) {
  SdlAudioMixer mixer;
  mixer.start(stereo({30000, -30000, 100, -100}), 0);
  mixer.start(stereo({30000, -30000, 100, -100}), 0);
  // 30000 + 30000 is 60000, which must stop at 32767 instead of wrapping round to a negative
  // sample; 100 + 100 stays 200.
  EXPECT_EQ(mixFrames(mixer, 2), (Samples{32767, -32768, 200, -200}));
}

TEST(SdlAudioMixer, StopsAVoiceOnlyForTheSamplesItPlays) {
  SdlAudioMixer mixer;
  auto sound = stereo({5, 5});
  auto other = stereo({5, 5});
  int voice = mixer.start(sound, -1);
  EXPECT_FALSE(mixer.stop(voice, other.get()));
  EXPECT_FALSE(mixer.stop(voice + 1, sound.get()));
  EXPECT_TRUE(mixer.isPlaying(voice, sound.get()));
  EXPECT_TRUE(mixer.stop(voice, sound.get()));
  EXPECT_FALSE(mixer.stop(voice, sound.get()));
  EXPECT_TRUE(mixer.isSilent());
  EXPECT_EQ(mixFrames(mixer, 1), (Samples{0, 0}));
}

TEST(SdlAudioMixer, AnEndedVoiceIsReusedAndNoLongerPlaysTheOldSound) {
  SdlAudioMixer mixer;
  auto first = stereo({1, 1});
  auto second = stereo({2, 2});
  int voice = mixer.start(first, 0);
  mixFrames(mixer, 1);
  EXPECT_EQ(mixer.start(second, 0), voice);
  EXPECT_FALSE(mixer.isPlaying(voice, first.get()));
  EXPECT_TRUE(mixer.isPlaying(voice, second.get()));
}

TEST(SdlAudioMixer, CountsTheFramesLeftToPlay) {
  SdlAudioMixer mixer;
  EXPECT_EQ(mixer.framesLeft(), 0u);
  mixer.start(stereo({1, 1, 2, 2, 3, 3}), 2);  // 3 frames, 3 times
  mixFrames(mixer, 4);
  // 3 frames played 3 times make 9, and 4 are gone.
  EXPECT_EQ(mixer.framesLeft(), 5u);
  mixer.start(stereo({1, 1}), -1);
  EXPECT_EQ(mixer.framesLeft(), SdlAudioMixer::kEndless);
}

TEST(SdlAudioMixer, AnEmptySoundEndsAtOnce) {
  SdlAudioMixer mixer;
  // Endless repeats of no frames could never fill the output, so even -1 must end here.
  mixer.start(stereo({}), -1);
  EXPECT_EQ(mixFrames(mixer, 1), (Samples{0, 0}));
  EXPECT_TRUE(mixer.isSilent());
}

}  // namespace
