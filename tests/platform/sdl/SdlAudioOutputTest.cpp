/*
 * Plays a bundled sound through AVAudioPlayer and the shared AudioOutput, then compares what SDL's
 * disk driver captured with the same sound decoded for the device. Each test installs its own
 * SdlAudioOutput before it makes a player. Tests of the sound itself open the device up front and
 * wait in real time for samples; tests of the idle device leave it closed and move a manual clock
 * instead. The rest cover paths that hold no sound, a driver that does not exist, and the stream
 * role given to SDL.
 */
#include "platform/sdl/SdlAudioOutput.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/av/AVAudioPlayer.h"
#include "platform/av/AVAudioSession.h"
#include "platform/foundation/NSRunLoop.h"
#include "tests/harness/DiskAudioCapture.h"
#include "tests/harness/SoundSearch.h"

namespace {

const std::string kButtonSound = std::string(KT_SOURCE_DIR) + "/resources/select.mp3";

// Null when the file cannot be decoded, with the reason in `error` if the caller passed one.
Strong<AVAudioPlayer> playerFor(const std::string& path, std::string* error = nullptr) {
  return alloc<AVAudioPlayer>()->initWithContentsOfURL(NSURL::fileURLWithPath(path), error);
}

// Plays on SDL's disk driver and reads back what reached the device.
class SdlAudioOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AudioOutput::setShared(SdlAudioOutput::create());
    // A fatal failure in SetUp keeps the test body from running, so the tests can count on an open
    // device and a sound that is not empty; one of them divides by its size.
    ASSERT_TRUE(AudioOutput::shared()->open());
    channels_ = DiskAudioCapture::deviceChannels();
    sound_ = DiskAudioCapture::decodeForDevice(kButtonSound);
    ASSERT_FALSE(sound_.empty());
    // A fifth of a second of output, long enough to show that silence follows the sound.
    tail_ = DiskAudioCapture::samplesPerSecond() / 5;
  }

  // Waits for the first sound, then for `length` samples from it and a silent tail after.
  std::vector<int16_t> outputFromFirstSound(std::size_t length, std::size_t* start) {
    *start = capture_.waitForSound(0);
    // Without a first sound there is no position to count from; callers tell this from silence by
    // checking `start`.
    if (*start == kNotFound) return {};
    return capture_.waitForSamples(*start + length + tail_);
  }

  DiskAudioCapture capture_;  // first: the driver is chosen before the device opens
  int channels_ = 0;
  std::vector<int16_t> sound_;
  std::size_t tail_ = 0;
};

// The fixture already derives from Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class SdlAudioOutputLoopsTest : public SdlAudioOutputTest,
                                public ::testing::WithParamInterface<int> {};

TEST_P(SdlAudioOutputLoopsTest, HandsTheDecodedSoundToTheDeviceLoopsPlusOneTimes) {
  int loops = GetParam();
  auto player = playerFor(kButtonSound);
  ASSERT_TRUE(player);
  player->setNumberOfLoops(loops);
  ASSERT_TRUE(player->play());
  EXPECT_TRUE(player->isPlaying());

  // The count is of repeats after the first play: 2 loops make 3 copies.
  std::size_t copies = static_cast<std::size_t>(loops) + 1;
  std::size_t start = 0;
  auto output = outputFromFirstSound(copies * sound_.size(), &start);
  ASSERT_NE(start, kNotFound) << "nothing reached the device";
  std::size_t at = findSound(output, sound_, 0, channels_);
  ASSERT_EQ(at, start) << "the output does not begin with the decoded sound";
  for (std::size_t copy = 1; copy < copies; ++copy) {
    // Copies must follow one another without a gap: copy 1 begins exactly one sound length after
    // `at`, copy 2 two lengths after.
    EXPECT_TRUE(holdsAt(output, at + copy * sound_.size(), sound_, sound_.size())) << copy;
  }
  EXPECT_TRUE(isSilent(output, at + copies * sound_.size(), output.size()));
  EXPECT_FALSE(player->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Counts, SdlAudioOutputLoopsTest, ::testing::Values(0, 1, 2));

class SdlAudioOutputEndlessTest : public SdlAudioOutputTest,
                                  public ::testing::WithParamInterface<int> {};

TEST_P(SdlAudioOutputEndlessTest, NegativeLoopsRepeatUntilThePlayerIsDestroyed) {
  auto player = playerFor(kButtonSound);
  player->setNumberOfLoops(GetParam());
  ASSERT_TRUE(player->play());
  std::size_t start = capture_.waitForSound(0);
  ASSERT_NE(start, kNotFound);
  // Three whole plays have to arrive while the player still lives, to show that a negative count
  // is not taken as a single play.
  capture_.waitForSamples(start + 3 * sound_.size());
  EXPECT_TRUE(player->isPlaying());

  player.reset();
  // Marks how much had been captured once the player was gone; the wait below runs two tails past
  // it, so that a sound still going would be seen.
  std::size_t stoppedBy = capture_.samples().size();
  auto output = capture_.waitForSamples(stoppedBy + 2 * tail_);
  // From the start on: the sound over and over, then silence for good.
  std::size_t played = start;
  // Follows the sound round and round: in a sound of 4 samples, the sixth one played is compared
  // with sound_[1]. The walk ends at the first sample that differs, so samples already on their
  // way when the player was destroyed still count as sound, and silence is asked for from there.
  while (played < output.size() && output[played] == sound_[(played - start) % sound_.size()]) {
    ++played;
  }
  EXPECT_GE(played - start, 3 * sound_.size());
  EXPECT_TRUE(isSilent(output, played, output.size())) << "the sound went on after destruction";
}

INSTANTIATE_TEST_SUITE_P(Counts, SdlAudioOutputEndlessTest, ::testing::Values(-1, -3));

TEST_F(SdlAudioOutputTest, AFinishedPlayerLeavesTheNextSoundOnItsChannelAlone) {
  auto first = playerFor(kButtonSound);
  ASSERT_TRUE(first->play());
  std::size_t start = 0;
  // Called for its wait: the first sound and a tail must have reached the device before the player
  // is asked whether it has finished.
  outputFromFirstSound(sound_.size(), &start);
  ASSERT_FALSE(first->isPlaying());

  auto second = playerFor(kButtonSound);
  ASSERT_TRUE(second->play());  // most likely on the channel that the first one used
  // Destroying the finished player halts its old voice, which must not silence the second player
  // if that now holds the same channel.
  first.reset();
  EXPECT_TRUE(second->isPlaying());
  auto output = capture_.waitForSamples(capture_.samples().size() + sound_.size() + tail_);
  // The search begins where the first play ended, so that the first copy cannot pass for the
  // second.
  EXPECT_NE(findSound(output, sound_, start + sound_.size(), channels_), kNotFound);
}

TEST_F(SdlAudioOutputTest, StartsAgainFromTheBeginningAfterStop) {
  auto player = playerFor(kButtonSound);
  ASSERT_TRUE(player->play());
  std::size_t start = capture_.waitForSound(0);
  ASSERT_NE(start, kNotFound);
  player->stop();
  EXPECT_FALSE(player->isPlaying());
  // Taken after the stop, so that the wait below leaves room for one whole new play, however much
  // of the first was captured.
  std::size_t resumedFrom = capture_.samples().size();
  ASSERT_TRUE(player->play());
  auto output = capture_.waitForSamples(resumedFrom + sound_.size() + tail_);
  // The first play begins exactly at `start`; looking from the next sample on demands a new
  // beginning, not that one.
  EXPECT_NE(findSound(output, sound_, start + 1, channels_), kNotFound);
}

// The device closes once nothing plays, so that an idle app runs no audio thread. The idle
// check runs on the main run loop, here on a manual clock; the sound itself plays in real time.
class SdlAudioOutputIdleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The manual clock is in place before the output exists, so that the idle check is timed by it
    // from the start. The device is left closed here, unlike in the fixture above.
    NSRunLoop::mainRunLoop().reset();
    NSRunLoop::mainRunLoop().setClock(clock_);
    output_ = SdlAudioOutput::create();
    AudioOutput::setShared(output_);
    sound_ = DiskAudioCapture::decodeForDevice(kButtonSound);
  }
  void TearDown() override { NSRunLoop::mainRunLoop().reset(); }

  // Moves the run loop's clock on by `seconds`, firing what is due.
  void runFor(NSTimeInterval seconds) {
    // runUntil takes a moment, not a length: with the clock at 100, runFor(60) runs the loop until
    // 160.
    NSRunLoop::mainRunLoop().runUntil(clock_->now() + seconds);
  }
  // Waits in real time until the device has been handed the whole sound and a tail.
  void waitUntilPlayedOut() {
    std::size_t start = capture_.waitForSound(0);
    // A fatal assertion needs a function that returns void, and it leaves just this helper; the
    // calling test carries on.
    ASSERT_NE(start, kNotFound) << "nothing reached the device";
    capture_.waitForSamples(start + sound_.size() + DiskAudioCapture::samplesPerSecond() / 10);
  }

  DiskAudioCapture capture_;
  std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>(100);
  std::shared_ptr<SdlAudioOutput> output_;
  std::vector<int16_t> sound_;
};

TEST_F(SdlAudioOutputIdleTest, NothingOpensTheDeviceBeforeTheFirstPlay) {
  auto player = playerFor(kButtonSound);
  ASSERT_TRUE(player);
  EXPECT_FALSE(output_->isDeviceOpen()) << "decoding needs no device";
  ASSERT_TRUE(player->play());
  EXPECT_TRUE(output_->isDeviceOpen());
}

TEST_F(SdlAudioOutputIdleTest, ClosesTheDeviceAfterTheSoundAndOpensItAgainForTheNext) {
  auto player = playerFor(kButtonSound);
  ASSERT_TRUE(player->play());
  waitUntilPlayedOut();
  runFor(SdlAudioOutput::kIdleClose / 2);
  EXPECT_TRUE(output_->isDeviceOpen()) << "closed before its moment of grace";
  // Together with the half above this makes one and a half times the limit, so the device must
  // have closed by now.
  runFor(SdlAudioOutput::kIdleClose);
  EXPECT_FALSE(output_->isDeviceOpen());

  ASSERT_TRUE(player->play());
  EXPECT_TRUE(output_->isDeviceOpen());
  EXPECT_NE(capture_.waitForSound(0), kNotFound) << "the reopened device played nothing";
}

TEST_F(SdlAudioOutputIdleTest, AClockAheadOfTheSoundDoesNotCloseTheDeviceUnderIt) {
  auto player = playerFor(kButtonSound);
  player->setNumberOfLoops(1);
  ASSERT_TRUE(player->play());
  // The manual clock jumps past the limit while almost no real time goes by, so the mixer still
  // has frames to play. Elapsed time alone must not close the device.
  runFor(SdlAudioOutput::kIdleClose + 1);  // long before the two plays have reached the device
  EXPECT_TRUE(output_->isDeviceOpen());
  player->stop();
  runFor(SdlAudioOutput::kIdleClose + 0.1);
  EXPECT_FALSE(output_->isDeviceOpen());
}

TEST_F(SdlAudioOutputIdleTest, AnEndlessSoundKeepsTheDeviceOpenUntilItIsStopped) {
  auto player = playerFor(kButtonSound);
  player->setNumberOfLoops(-1);
  ASSERT_TRUE(player->play());
  // A minute on the manual clock, which takes no real minute.
  runFor(60);
  EXPECT_TRUE(output_->isDeviceOpen());
  EXPECT_TRUE(player->isPlaying());

  player->stop();
  runFor(SdlAudioOutput::kIdleClose + 0.1);
  EXPECT_FALSE(output_->isDeviceOpen());
}

// Paths that hold no sound: no player, and a reason.
struct UndecodableCase {
  // What the test puts at the path; `nothing` leaves it absent.
  enum class Make { file, directory, nothing };
  const char* name;
  Make make;
  const char* bytes;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside the struct;
// without it a failure would print the struct's raw bytes.
void PrintTo(const UndecodableCase& path, std::ostream* out) {
  *out << path.name;
}

class SdlAudioOutputUndecodableTest : public ::testing::TestWithParam<UndecodableCase> {};

TEST_P(SdlAudioOutputUndecodableTest, MakesNoPlayer) {
  using Make = UndecodableCase::Make;
  AudioOutput::setShared(SdlAudioOutput::create());
  // The process id keeps test processes that run side by side off each other's path.
  auto path = std::filesystem::temp_directory_path() /
              ("kt-undecodable-" + std::to_string(getpid()) + ".mp3");
  // A leftover would spoil the case that needs the path to be absent, and would stop a directory
  // from being created.
  std::filesystem::remove_all(path);
  if (GetParam().make == Make::directory) std::filesystem::create_directory(path);
  // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
  // before the player reads it. Writing an empty string still creates the file.
  if (GetParam().make == Make::file) std::ofstream(path, std::ios::binary) << GetParam().bytes;

  std::string error;
  EXPECT_EQ(playerFor(path.string(), &error), nullptr);
  EXPECT_FALSE(error.empty());
  std::filesystem::remove_all(path);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SdlAudioOutputUndecodableTest,
    ::testing::Values(UndecodableCase{"Empty", UndecodableCase::Make::file, ""},
                      UndecodableCase{"Text", UndecodableCase::Make::file, "not a sound\n"},
                      UndecodableCase{"TagWithoutFrames", UndecodableCase::Make::file,
                                      "ID3\x03\x01\x01\x01\x01\x01\x01junkjunkjunkjunk"},
                      UndecodableCase{"Directory", UndecodableCase::Make::directory, ""},
                      UndecodableCase{"Missing", UndecodableCase::Make::nothing, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SdlAudioOutputWithoutDevice, DecodesButPlaysNothing) {
  // SDL takes its audio driver from this variable, so an unknown name makes opening fail, sound
  // card or not.
  setenv("SDL_AUDIODRIVER", "kt-no-such-driver", 1);
  auto output = SdlAudioOutput::create();
  AudioOutput::setShared(output);
  EXPECT_FALSE(output->open());
  auto player = playerFor(kButtonSound);
  // Decoding must work without a device; the failure belongs to play().
  ASSERT_TRUE(player);
  EXPECT_FALSE(player->play());
  EXPECT_FALSE(player->isPlaying());
  player.reset();  // halting nothing is harmless
}

struct StreamRoleCase {
  const char* category;
  const char* role;
};

void PrintTo(const StreamRoleCase& session, std::ostream* out) {
  *out << session.category;
}

class SdlAudioOutputStreamRoleTest : public ::testing::TestWithParam<StreamRoleCase> {};

TEST_P(SdlAudioOutputStreamRoleTest, FollowsTheSessionCategoryWhenTheDeviceOpens) {
  AVAudioSession::sharedInstance()->setCategory(GetParam().category, nullptr);
  // The category is set first because the role is chosen during open(). The output is gone after
  // this statement, but SDL keeps hints for the whole process, so the role can still be read.
  SdlAudioOutput::create()->open();
  const char* role = SDL_GetHint(SDL_HINT_AUDIO_DEVICE_STREAM_ROLE);
  ASSERT_NE(role, nullptr);
  EXPECT_STREQ(role, GetParam().role);
}

INSTANTIATE_TEST_SUITE_P(Categories, SdlAudioOutputStreamRoleTest,
                         ::testing::Values(StreamRoleCase{AVAudioSessionCategoryPlayback, "music"},
                                           StreamRoleCase{AVAudioSessionCategorySoloAmbient,
                                                          "game"}),
                         [](const auto& info) { return std::string(info.param.role); });

}  // namespace
