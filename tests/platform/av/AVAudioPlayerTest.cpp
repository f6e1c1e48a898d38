/*
 * Checks how a player is made from a URL and how it drives the shared audio output. The fixture
 * puts a fake output in place before a player is made; the tests change what the fake offers and
 * read back what it recorded, such as the loop counts played and the channels halted. An
 * unplayable URL or an absent output fails at creation, while an absent device fails only at play.
 */
#include "platform/av/AVAudioPlayer.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/av/AudioOutput.h"
#include "tests/harness/FakeAudioOutput.h"

namespace {

class AVAudioPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The one path the fake accepts as a sound; other paths, such as /sounds/text.mp3 below, make
    // no player.
    output_->sounds.insert("/sounds/good.mp3");
    AudioOutput::setShared(output_);
  }
  // The shared output is global, so it is taken away again or the next test would find this one's
  // fake.
  void TearDown() override { AudioOutput::setShared(nullptr); }

  static Strong<AVAudioPlayer> playerFor(const Strong<NSURL>& url, std::string* error = nullptr) {
    return alloc<AVAudioPlayer>()->initWithContentsOfURL(url, error);
  }
  static Strong<AVAudioPlayer> goodPlayer() {
    return playerFor(NSURL::fileURLWithPath("/sounds/good.mp3"));
  }

  std::shared_ptr<FakeAudioOutput> output_ = std::make_shared<FakeAudioOutput>();
};

struct UnplayableCase {
  const char* name;
  // A function, so that the URL is made while the test runs and not when the case table is built
  // at program start.
  Strong<NSURL> (*url)();
};

void PrintTo(const UnplayableCase& url, std::ostream* out) {
  *out << url.name;
}

class AVAudioPlayerUnplayableTest : public AVAudioPlayerTest,
                                    public ::testing::WithParamInterface<UnplayableCase> {};

TEST_P(AVAudioPlayerUnplayableTest, AnswersNothingAndSaysWhy) {
  std::string error;
  EXPECT_EQ(playerFor(GetParam().url(), &error), nullptr);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(playerFor(GetParam().url(), nullptr), nullptr);  // no report asked for
}

// The names become part of the test names, so they may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Urls, AVAudioPlayerUnplayableTest,
    ::testing::Values(
        UnplayableCase{"Absent", [] { return Strong<NSURL>(); }},
        UnplayableCase{"EmptyPath", [] { return NSURL::fileURLWithPath(""); }},
        UnplayableCase{"NotAFile", [] { return NSURL::URLWithString("http://example.org/a.mp3"); }},
        UnplayableCase{"NotASound", [] { return NSURL::fileURLWithPath("/sounds/text.mp3"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AVAudioPlayerTest, WithoutAnOutputMakesNoPlayer) {
  AudioOutput::setShared(nullptr);
  std::string error;
  EXPECT_EQ(playerFor(NSURL::fileURLWithPath("/sounds/good.mp3"), &error), nullptr);
  EXPECT_FALSE(error.empty());
}

class AVAudioPlayerLoopsTest : public AVAudioPlayerTest,
                               public ::testing::WithParamInterface<int> {};

TEST_P(AVAudioPlayerLoopsTest, HandsTheLoopCountToTheOutputUnchanged) {
  auto player = goodPlayer();
  ASSERT_TRUE(player);
  EXPECT_EQ(player->numberOfLoops(), 0);
  player->setNumberOfLoops(GetParam());
  EXPECT_EQ(player->numberOfLoops(), GetParam());
  EXPECT_TRUE(player->play());
  // One entry means one start; negative counts and the limits of int must arrive without being
  // clamped.
  EXPECT_EQ(output_->loopsPlayed, std::vector<int>{GetParam()});
}

INSTANTIATE_TEST_SUITE_P(Counts, AVAudioPlayerLoopsTest,
                         ::testing::Values(0, 1, 7, -1, -5, INT_MAX, INT_MIN));

TEST_F(AVAudioPlayerTest, PlayWhilePlayingGoesOnWithoutRestarting) {
  auto player = goodPlayer();
  ASSERT_TRUE(player->play());
  EXPECT_TRUE(player->isPlaying());
  EXPECT_TRUE(player->play());
  // Still one start: the second play answers true but does not reach the output.
  EXPECT_EQ(output_->loopsPlayed.size(), 1u);
}

TEST_F(AVAudioPlayerTest, DestroyingThePlayerHaltsItsChannel) {
  auto player = goodPlayer();
  ASSERT_TRUE(player->play());
  // Drops the last reference, so the player's destructor runs here and has to halt the channel.
  player.reset();
  EXPECT_EQ(output_->channelsHalted, std::vector<int>{3});
  EXPECT_EQ(output_->channelsPlaying(), 0u);
}

TEST_F(AVAudioPlayerTest, WithoutADeviceAPlayerIsMadeButPlaysNothing) {
  output_->hasDevice = false;
  auto player = goodPlayer();
  ASSERT_TRUE(player);
  EXPECT_FALSE(player->play());
  EXPECT_FALSE(player->isPlaying());
}

TEST_F(AVAudioPlayerTest, KeepsItsDelegateWeakly) {
  struct Listener : AVAudioPlayerDelegate {};
  auto player = goodPlayer();
  auto listener = std::make_shared<Listener>();
  player->setDelegate(listener);
  EXPECT_EQ(player->delegate(), listener);
  // The test held the only strong reference, so a null delegate now shows that the player did not
  // keep the listener alive.
  listener.reset();
  EXPECT_EQ(player->delegate(), nullptr);
}

}  // namespace
