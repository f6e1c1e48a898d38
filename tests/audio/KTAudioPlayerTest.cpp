/*
 * Plays sounds through the one shared KTAudioPlayer and checks what comes out, at different
 * depths. On SDL's disk driver the tests search the samples that reached the device, which tells a
 * clean cut from an overlap. On whatever device there is they look at the player object a request
 * leaves behind, and on a logging fake they compare the order of decode, halt and play. A last
 * group wraps the class's allocator to watch the single instance being made. The bundle path, the
 * shared output and the allocator belong to the whole process, so the fixtures that set them put
 * them back in TearDown.
 */
#include "audio/KTAudioPlayer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "app/AppClasses.h"
#include "platform/av/AVAudioSession.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSString.h"
#include "platform/sdl/SdlServices.h"
#include "platform/ui/UIButton.h"
#include "screens/KTViewController.h"
#include "tests/harness/AppHarness.h"
#include "tests/harness/DiskAudioCapture.h"
#include "tests/harness/FakeAudioOutput.h"
#include "tests/harness/SoundSearch.h"

namespace {

// Both the file that a good request should find and the source of the reference samples the output
// is searched for.
const std::string kBundleSound = std::string(KT_BUNDLE_DIR) + "/select.mp3";

// Answers null when no button in the window has this title, so callers assert on it before they
// tap.
Strong<UIButton> soundButton(AppHarness& app) {
  return std::dynamic_pointer_cast<UIButton>(findView(app.window(), [](UIView& view) {
    auto* button = dynamic_cast<UIButton*>(&view);
    return button && button->title() == "Play sound";
  }));
}

// The main screen's sound control, through the whole app, on SDL's disk driver.
class ButtonSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    button_ = soundButton(app_);
    // A fatal failure in SetUp keeps the test body from running, which is why the bodies tap
    // button_ without a check of their own.
    ASSERT_TRUE(button_);
  }
  // Decoded only once the first tap has opened the device, as the reference needs it open.
  void decodeReference() {
    channels_ = DiskAudioCapture::deviceChannels();
    sound_ = DiskAudioCapture::decodeForDevice(kBundleSound);
    // A fifth of a second of extra output, awaited after a sound's end so that a repeat would show
    // up in it. With 88200 samples a second it is 17640 samples.
    tail_ = DiskAudioCapture::samplesPerSecond() / 5;
  }

  DiskAudioCapture capture_;  // first: the driver is chosen before the device opens
  AppHarness app_;
  Strong<UIButton> button_;
  int channels_ = 0;
  std::vector<int16_t> sound_;
  std::size_t tail_ = 0;
};

TEST_F(ButtonSoundTest, TheSoundControlPutsTheButtonSoundIntoTheOutputOnce) {
  app_.tap(button_);
  auto shared = KTAudioPlayer::sharedInstance();
  auto player = shared->player();
  ASSERT_TRUE(player);
  // The player's path is expected in normalized form, so any dots in KT_BUNDLE_DIR are folded out
  // of the expected side first.
  EXPECT_EQ(player->url()->path(), std::filesystem::path(kBundleSound).lexically_normal());
  EXPECT_EQ(player->numberOfLoops(), 0);
  EXPECT_EQ(player->delegate(), std::static_pointer_cast<AVAudioPlayerDelegate>(shared));
  EXPECT_EQ(AVAudioSession::sharedInstance()->category(), AVAudioSessionCategoryPlayback);
  decodeReference();

  std::size_t start = capture_.waitForSound(0);
  ASSERT_NE(start, kNotFound) << "nothing reached the device";
  // For a sound of 10000 samples that starts at 3000, with a tail of 17640, this asks for 30640
  // samples. The last 17640 must then be silent.
  auto output = capture_.waitForSamples(start + sound_.size() + tail_);
  EXPECT_EQ(findSound(output, sound_, 0, channels_), start);
  EXPECT_TRUE(isSilent(output, start + sound_.size(), output.size())) << "played more than once";
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(shared->player(), player) << "the player stays until the next request";
}

TEST_F(ButtonSoundTest, ASecondTapStartsTheSoundAgainWithoutOverlap) {
  app_.tap(button_);
  decodeReference();
  // Held weakly on purpose: a strong reference here would keep the first player alive, and the
  // expiry check after the second tap could not pass.
  Weak<AVAudioPlayer> firstPlayer = KTAudioPlayer::sharedInstance()->player();
  std::size_t first = capture_.waitForSound(0);
  ASSERT_NE(first, kNotFound);
  // A loaded machine may come back after the short sound has ended; the cut is then moot.
  bool firstStillPlaying = firstPlayer.lock()->isPlaying();
  app_.tap(button_);
  EXPECT_TRUE(firstPlayer.expired()) << "the field was the first player's only owner";

  // Counted from what is captured by now, which leaves room after the second tap for one full
  // sound and a silent tail.
  auto output = capture_.waitForSamples(capture_.samples().size() + sound_.size() + tail_);
  // The search starts one sample past the first onset, since from `first` itself it could find the
  // first sound again if that one had played to its end.
  std::size_t second = findSound(output, sound_, first + 1, channels_);
  ASSERT_NE(second, kNotFound) << "the second sound did not play from its beginning";
  if (firstStillPlaying) {
    // Left alone, a sound of 10000 samples heard at 3000 would last until 13000, so a second one
    // found at 9000 proves that the first was interrupted.
    EXPECT_LT(second, first + sound_.size()) << "the first was not cut";
  }
  std::size_t firstPlayed = agreeingLength(output, first, sound_);
  EXPECT_GT(firstPlayed, 0u);
  EXPECT_LE(first + firstPlayed, second);
  // Anything but silence between the cut and the restart, or a sample of the second that is
  // not its own, would be the two sounds mixed.
  EXPECT_TRUE(isSilent(output, first + firstPlayed, second));
  EXPECT_TRUE(isSilent(output, second + sound_.size(), output.size()));
}

TEST(ButtonSoundWithoutDevice, TheAppRunsOnSilently) {
  // SDL has no driver of this name, so the audio device cannot be opened. The variable must be set
  // before the harness launches the app, as SDL reads it when its audio starts.
  setenv("SDL_AUDIODRIVER", "kt-no-such-driver", 1);
  AppHarness app;
  auto button = soundButton(app);
  ASSERT_TRUE(button);
  app.tap(button);
  // The second tap covers replacing a player that never sounded.
  app.tap(button);
  app.runFor(1);
  auto player = KTAudioPlayer::sharedInstance()->player();
  ASSERT_TRUE(player) << "a decodable sound still gives a player";
  EXPECT_FALSE(player->isPlaying());
  EXPECT_TRUE(app.top<KTViewController>());
}

// Requests on SDL's disk driver from a bundle of the test's own, each after one whose sound
// loops until it is stopped, so that what stops it is the next request.
class KTAudioPlayerOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps the bundles of test processes that run side by side apart.
    bundle_ =
        std::filesystem::temp_directory_path() / ("kt-audio-bundle-" + std::to_string(getpid()));
    std::filesystem::create_directories(bundle_);
    // copy_file throws if the target is already there, so a later test in the same process relies
    // on TearDown having removed the folder.
    std::filesystem::copy_file(kBundleSound, bundle_ / "select.mp3");
    // The stream is a temporary, so the file is flushed and closed by the end of this statement,
    // before a request can read it.
    std::ofstream(bundle_ / "broken.mp3") << "this is text, not a sound\n";
    NSBundle::setMainBundlePath(bundle_.string());
    SdlServices::install();
    // No tap opens the device in this fixture, so it is opened by hand before the reference is
    // decoded.
    ASSERT_TRUE(AudioOutput::shared()->open());
    channels_ = DiskAudioCapture::deviceChannels();
    sound_ = DiskAudioCapture::decodeForDevice(kBundleSound);
    tail_ = DiskAudioCapture::samplesPerSecond() / 5;
  }
  void TearDown() override {
    NSBundle::setMainBundlePath("");
    std::filesystem::remove_all(bundle_);
  }

  // Starts the button sound looping; answers where it begins in the output.
  std::size_t startLoopingSound() {
    KTAudioPlayer::sharedInstance()->playSoundWithFile("select", "mp3", -1);
    return capture_.waitForSound(0);
  }
  // How far the output repeats the sound from `start` on.
  std::size_t endOfRepeats(const std::vector<int16_t>& output, std::size_t start) const {
    // Compares the output with the sound laid end to end. For a sound of 100 samples and a start
    // of 40, output[260] is held against sound_[20]. The answer is the first index that breaks the
    // pattern, or the output's size if none does. The sound must not be empty, as its size is the
    // divisor.
    std::size_t end = start;
    while (end < output.size() && output[end] == sound_[(end - start) % sound_.size()]) ++end;
    return end;
  }

  DiskAudioCapture capture_;
  std::filesystem::path bundle_;
  int channels_ = 0;
  std::vector<int16_t> sound_;
  std::size_t tail_ = 0;
};

TEST_F(KTAudioPlayerOutputTest, ANewRequestCutsTheSoundAndStartsFromTheBeginning) {
  std::size_t start = startLoopingSound();
  ASSERT_NE(start, kNotFound);
  KTAudioPlayer::sharedInstance()->playSoundWithFile("select", "mp3", 0);

  auto output = capture_.waitForSamples(capture_.samples().size() + sound_.size() + tail_);
  std::size_t cut = endOfRepeats(output, start);
  // Searching from the cut keeps the loop's own earlier passes, which are the same samples, from
  // being taken for the new sound.
  std::size_t restart = findSound(output, sound_, cut, channels_);
  ASSERT_NE(restart, kNotFound) << "the new sound did not play from its beginning";
  EXPECT_TRUE(isSilent(output, cut, restart)) << "the two sounds overlap";
  EXPECT_TRUE(isSilent(output, restart + sound_.size(), output.size()));
}

// Requests that make no audio player. A file that is there but gives no sound says why in one
// line; a resource that is not there is passed over in silence.
struct BadResourceCase {
  // Becomes the suffix of the test's name, where GoogleTest accepts only letters, digits and
  // underscores.
  const char* name;
  const char* file;
  const char* type;
  const char* message;  // on stderr; empty: nothing
};

// GoogleTest finds this through the parameter's namespace and shows the case's name in its
// messages instead of raw bytes.
void PrintTo(const BadResourceCase& request, std::ostream* out) {
  *out << request.name;
}

// The base already is a Test, so only the parameter interface is added to it. The bundle with
// broken.mp3 and the open disk device come from the base.
class KTAudioPlayerBadResourceTest : public KTAudioPlayerOutputTest,
                                     public ::testing::WithParamInterface<BadResourceCase> {};

TEST_P(KTAudioPlayerBadResourceTest, StopsThePreviousSoundAndPlaysNothing) {
  auto shared = KTAudioPlayer::sharedInstance();
  std::size_t start = startLoopingSound();
  ASSERT_NE(start, kNotFound);

  ::testing::internal::CaptureStderr();
  ::testing::internal::CaptureStdout();
  // Only this request runs under the two captures, so nothing that starting the loop printed
  // counts as its message.
  shared->playSoundWithFile(GetParam().file, GetParam().type, 0);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  std::string message = ::testing::internal::GetCapturedStderr();
  if (*GetParam().message) {
    // The pattern has to cover the whole text: the leading wildcard lets a path or prefix stand
    // before the message, and a newline must come last. The count below then rules out a second
    // line.
    EXPECT_THAT(message, ::testing::MatchesRegex(std::string(".*") + GetParam().message + ".*\n"));
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
  } else {
    EXPECT_EQ(message, "");
  }
  EXPECT_EQ(shared->player(), nullptr);

  auto output = capture_.waitForSamples(capture_.samples().size() + 2 * tail_);
  EXPECT_TRUE(isSilent(output, endOfRepeats(output, start), output.size()))
      << "the previous sound went on";

  // A good request afterwards plays as usual.
  shared->playSoundWithFile("select", "mp3", 0);
  ASSERT_TRUE(shared->player());
  // `output` was taken before the good request, so with the loop stopped the next sound from this
  // index on can only be the new one.
  std::size_t silentFrom = output.size();
  std::size_t next = capture_.waitForSound(silentFrom);
  ASSERT_NE(next, kNotFound);
  output = capture_.waitForSamples(next + sound_.size() + tail_);
  EXPECT_EQ(findSound(output, sound_, silentFrom, channels_), next);
}

// MissingType asks for select.wav while the bundle holds select.mp3, so a right name with a wrong
// type counts as not there. Only the file that exists but does not decode carries a message.
INSTANTIATE_TEST_SUITE_P(
    Resources, KTAudioPlayerBadResourceTest,
    ::testing::Values(BadResourceCase{"ExistsButDoesNotDecode", "broken", "mp3",
                                      "broken.mp3: not an MP3"},
                      BadResourceCase{"MissingName", "no-such-sound", "mp3", ""},
                      BadResourceCase{"MissingType", "select", "wav", ""},
                      BadResourceCase{"OutsideTheBundle", "../select", "mp3", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Requests on whatever device the environment gives (the dummy one under ctest).
class KTAudioPlayerRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // No AppHarness registers the classes for this fixture, so it does so itself before a test
    // allocates a screen.
    registerAppClasses();
    NSBundle::setMainBundlePath(KT_BUNDLE_DIR);
    SdlServices::install();
  }
  void TearDown() override { NSBundle::setMainBundlePath(""); }
};

class KTAudioPlayerLoopTest : public KTAudioPlayerRequestTest,
                              public ::testing::WithParamInterface<int32_t> {};

TEST_P(KTAudioPlayerLoopTest, HandsTheLoopValueToTheAudioPlayerUnchanged) {
  auto shared = KTAudioPlayer::sharedInstance();
  shared->playSoundWithFile("select", "mp3", GetParam());
  auto player = shared->player();
  ASSERT_TRUE(player);
  EXPECT_EQ(player->numberOfLoops(), GetParam());
  EXPECT_EQ(player->delegate(), std::static_pointer_cast<AVAudioPlayerDelegate>(shared));
}

// -9 and the two int32_t limits would show up a clamp, or a folding of negative values into -1, on
// the way to the player.
INSTANTIATE_TEST_SUITE_P(Values, KTAudioPlayerLoopTest,
                         ::testing::Values(0, 1, 4, -1, -9, std::numeric_limits<int32_t>::max(),
                                           std::numeric_limits<int32_t>::min()));

TEST_F(KTAudioPlayerRequestTest, PlaySoundPlaysTheButtonSoundOnceWhateverTheSender) {
  auto screen = alloc<KTViewController>();
  auto shared = KTAudioPlayer::sharedInstance();
  // A strong reference keeps the old player's memory in use. Were it freed, the next player could
  // be made at the same address and compare equal although it is new.
  Strong<AVAudioPlayer> previous;
  for (const id& sender :
       std::vector<id>{nullptr, alloc<UIButton>(), NSString::stringWithString("x")}) {
    screen->playSound(sender);
    auto player = shared->player();
    ASSERT_TRUE(player);
    EXPECT_NE(player, previous) << "every request makes its own audio player";
    EXPECT_EQ(std::filesystem::path(player->url()->path()).filename(), "select.mp3");
    EXPECT_EQ(player->numberOfLoops(), 0);
    previous = player;
  }
}

TEST_F(KTAudioPlayerRequestTest, SetPlayerTakesTheNewPlayerAndKeepsTheOneAlreadyHeld) {
  auto shared = KTAudioPlayer::sharedInstance();
  shared->playSoundWithFile("select", "mp3", 0);
  Weak<AVAudioPlayer> held = shared->player();
  // Hands the setter the very object it holds, the case in which releasing the old value before
  // taking the new one could destroy it.
  shared->setPlayer(shared->player());
  EXPECT_EQ(shared->player(), held.lock());
  // Empties the field through its key, so the class must go on exposing it under the name
  // "player".
  shared->setValueForKey(nullptr, "player");
  EXPECT_EQ(shared->player(), nullptr);
  EXPECT_TRUE(held.expired()) << "the field was its only owner";
}

// The steps of a request in their order, on an output that logs what it is asked.
class KTAudioPlayerOrderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NSBundle::setMainBundlePath(KT_BUNDLE_DIR);
    // Tells the fake which path is a sound, in the normalized form in which the path appears in
    // its log.
    output_->sounds.insert(soundPath_);
    AudioOutput::setShared(output_);
  }
  void TearDown() override {
    // Drops the shared reference to the fake, so requests in later tests do not go on being logged
    // there.
    AudioOutput::setShared(nullptr);
    NSBundle::setMainBundlePath("");
  }

  std::shared_ptr<FakeAudioOutput> output_ = std::make_shared<FakeAudioOutput>();
  std::string soundPath_ = std::filesystem::path(kBundleSound).lexically_normal().string();
};

TEST_F(KTAudioPlayerOrderTest, ReadsTheNewFileThenStopsTheOldSoundThenPlaysTheNewOne) {
  auto shared = KTAudioPlayer::sharedInstance();
  shared->playSoundWithFile("select", "mp3", 0);
  // The fake numbers its first sound 3 and the next one 4, so the number in a halt shows which
  // sound was stopped.
  EXPECT_EQ(output_->events, (std::vector<std::string>{"decode " + soundPath_, "play 3 loops 0"}));

  output_->events.clear();
  shared->playSoundWithFile("select", "mp3", 2);
  // The decode is logged before the halt, so the old sound is still on while the new file is read,
  // and a slow read does not lengthen the gap between them.
  EXPECT_EQ(output_->events,
            (std::vector<std::string>{"decode " + soundPath_, "halt 3", "play 4 loops 2"}));
}

TEST_F(KTAudioPlayerOrderTest, ARequestThatMakesNoPlayerOnlyStopsTheOldSound) {
  auto shared = KTAudioPlayer::sharedInstance();
  shared->playSoundWithFile("select", "mp3", 0);
  // This file is in the bundle but not among the fake's sounds, so the request gets as far as
  // decoding and fails there.
  std::string notASound =
      std::filesystem::path(NSBundle::mainBundle()->pathForResource("Info", "plist"))
          .lexically_normal()
          .string();

  output_->events.clear();
  shared->playSoundWithFile("Info", "plist", 0);  // exists, but no sound
  EXPECT_EQ(output_->events, (std::vector<std::string>{"decode " + notASound, "halt 3"}));

  // The failed request left nothing playing, so a good one has to come first to give the next halt
  // a target. It is number 4, as the failed one used up no number.
  shared->playSoundWithFile("select", "mp3", 0);
  output_->events.clear();
  shared->playSoundWithFile("no-such-sound", "mp3", 0);  // missing: nothing to read
  EXPECT_EQ(output_->events, (std::vector<std::string>{"halt 4"}));
}

// The one instance: made by the first request, the same object on every call after.
class KTAudioPlayerSharedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerAppClasses();
    auto& cls = KTAudioPlayer::descriptor();
    plainAlloc_ = cls.alloc;
    // sharedInstance() makes its object through this allocator. onAlloc_ runs first, while the
    // creation is under way and no object exists yet, and then the real allocator makes the object
    // that is recorded in made_.
    cls.alloc = [this] {
      if (onAlloc_) onAlloc_();
      id object = plainAlloc_();
      made_.push_back(object);
      return object;
    };
  }
  // The wrapper captures this fixture, so it must not stay installed once the fixture is gone.
  void TearDown() override { KTAudioPlayer::descriptor().alloc = plainAlloc_; }

  ClassDescriptor::Allocator plainAlloc_;
  std::function<void()> onAlloc_;
  std::vector<id> made_;
};

// Counting one creation works only if nothing earlier in the process has made the instance, since
// it is made just once.
TEST_F(KTAudioPlayerSharedTest, TheFirstPlaySoundMakesItAndEveryLaterCallAnswersIt) {
  auto screen = alloc<KTViewController>();
  // Making a screen must not create the player; that waits for the first sound.
  EXPECT_TRUE(made_.empty());
  screen->playSound(nullptr);
  ASSERT_EQ(made_.size(), 1u);
  EXPECT_EQ(KTAudioPlayer::sharedInstance(), made_[0]);
  screen->playSound(nullptr);
  EXPECT_EQ(KTAudioPlayer::sharedInstance(), made_[0]);
  EXPECT_EQ(made_.size(), 1u);
}

TEST_F(KTAudioPlayerSharedTest, TheCreatedFlagIsSetBeforeTheInstanceExists) {
  // Starts out as a real object, so that a null afterwards proves the hook ran and got null, not
  // that it was never called.
  Strong<KTAudioPlayer> seenWhileMaking = std::make_shared<KTAudioPlayer>();
  // Calls sharedInstance() again from inside its own allocation. If the flag were set only
  // afterwards, this inner call would allocate too, run the hook again and recurse without end.
  onAlloc_ = [&] { seenWhileMaking = KTAudioPlayer::sharedInstance(); };
  auto shared = KTAudioPlayer::sharedInstance();
  EXPECT_EQ(seenWhileMaking, nullptr) << "a call during creation finds the flag set, no instance";
  EXPECT_EQ(made_.size(), 1u);
  EXPECT_EQ(shared, made_[0]);
}

}  // namespace
