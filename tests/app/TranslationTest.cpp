// One whole translation through the real app: a tap on the main screen's control, the listening
// screen's two phases on the manual clock, and the return to the main screen with the phrase.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/foundation/NSString.h"
#include "screens/KTRecordingViewController.h"
#include "screens/KTViewController.h"
#include "tests/harness/AppHarness.h"
#include "tests/harness/RandomDraws.h"

namespace {

constexpr float kContainerWidth = 280;
constexpr int kRecordingTicks = 265;

float widthAfter(int32_t count) {
  return (static_cast<float>(count) * kContainerWidth) / 265.0f;
}

Strong<UIView> translateButton(AppHarness& app) {
  return findButtonTitled(app.window(), "Translate");
}

std::string phraseFor(KTViewController& main, long draw) {
  auto phrases = main.translations();
  return phrases->objectAs<NSString>(static_cast<uint32_t>(draw) % phrases->count())->string();
}

struct RunOptions {
  bool screenshots = false;
};

// Taps Translate and follows the listening screen tick by tick, each tick at its timer's exact
// date, checking the bar against the replayed draws. Answers the screen that ran.
Weak<KTRecordingViewController> runOneTranslation(AppHarness& app, unsigned seed,
                                                  RunOptions options) {
  auto main = app.top<KTViewController>();
  auto button = translateButton(app);
  EXPECT_TRUE(main && button);
  if (!main || !button) return {};
  auto draws = drawsAfterSeeding(seed, 200);

  app.tap(button);
  auto screen = app.top<KTRecordingViewController>();
  EXPECT_TRUE(screen);
  if (!screen) return {};
  EXPECT_EQ(app.navigation()->viewControllers().size(), 2u);
  EXPECT_EQ(main->resultingLabel()->text(), phraseFor(*main, draws[0]));

  auto bar = screen->progressForegroundView();
  auto label = screen->progressLabel();
  EXPECT_TRUE(bar && label && bar->superview());
  if (!bar || !label || !bar->superview()) return {};
  EXPECT_EQ(bar->superview()->frame().width(), kContainerWidth);
  EXPECT_EQ(label->text(), "Listening...");
  EXPECT_EQ(screen->progressBarWidthForTesting(), 0);
  const CGRect laidOut = bar->frame();
  auto keepsPlace = [&] {
    CGRect now = bar->frame();
    return now.x() == laidOut.x() && now.y() == laidOut.y() && now.height() == laidOut.height();
  };

  // Recording: one 265th of the container per tick, 0.015 s apart.
  auto recording = screen->progressTimerForTesting();
  EXPECT_TRUE(recording && recording->isValid());
  if (!recording) return {};
  const NSTimeInterval start = app.now();
  for (int tick = 1; tick <= kRecordingTicks; ++tick) {
    app.runUntil(recording->fireDate());
    EXPECT_EQ(bar->frame().width(), widthAfter(tick)) << "recording tick " << tick;
    EXPECT_TRUE(keepsPlace()) << "recording tick " << tick;
    if (tick < kRecordingTicks) {
      EXPECT_EQ(screen->progressBarWidthForTesting(), tick);
      EXPECT_EQ(label->text(), "Listening...") << "recording tick " << tick;
      EXPECT_LT(bar->frame().width(), kContainerWidth);
    }
    if (options.screenshots && tick == 150) app.screenshot("translation-1-recording");
  }
  EXPECT_NEAR(app.now() - start, 3.975, 1e-9);
  EXPECT_EQ(bar->frame().width(), kContainerWidth);
  EXPECT_EQ(label->text(), "Analyzing");
  EXPECT_EQ(screen->progressBarWidthForTesting(), 0);
  EXPECT_FALSE(recording->isValid());
  auto analysing = screen->progressTimerForTesting();
  EXPECT_TRUE(analysing && analysing != recording && analysing->isValid());
  if (!analysing) return {};
  EXPECT_EQ(analysing->timeInterval(), 0.15);
  EXPECT_TRUE(analysing->repeats());

  // The bar stays full until the first analysing tick.
  app.runUntil(analysing->fireDate() - 0.001);
  EXPECT_EQ(bar->frame().width(), kContainerWidth);

  // Analysing: 0 to 24 265ths per tick from the draws after the pick's, clamped to the
  // container.
  int32_t count = 0;
  std::size_t next = 1;
  int ticks = 0;
  for (;;) {
    app.runUntil(analysing->fireDate());
    ++ticks;
    count += static_cast<int32_t>(draws[next++] % 25);
    float expected = std::min(widthAfter(count), kContainerWidth);
    EXPECT_EQ(screen->progressBarWidthForTesting(), count);
    EXPECT_EQ(bar->frame().width(), expected) << "analysing tick " << ticks;
    EXPECT_TRUE(keepsPlace()) << "analysing tick " << ticks;
    if (ticks == 1) {
      EXPECT_LE(bar->frame().width(), widthAfter(24));
    }
    if (expected >= kContainerWidth) break;
    EXPECT_EQ(app.topController(), screen) << "analysing tick " << ticks;
    if (options.screenshots && ticks == 6) app.screenshot("translation-2-analysing");
    if (ticks > 100 || testing::Test::HasFailure()) return {};
  }
  EXPECT_GE(ticks, 12);
  EXPECT_GT(count, 265) << "the seeds are chosen to end above full, where the clamp acts";
  EXPECT_LE(count, 288);
  EXPECT_EQ(bar->frame().width(), kContainerWidth);
  EXPECT_FALSE(analysing->isValid());
  EXPECT_EQ(screen->progressTimerForTesting(), analysing);
  // Popped in that same tick, without animation: the main screen is back at once.
  EXPECT_EQ(app.topController(), main);
  EXPECT_EQ(app.navigation()->viewControllers().size(), 1u);
  EXPECT_EQ(random(), draws[next]) << "a tick drew more than one number";
  EXPECT_EQ(main->resultingLabel()->text(), phraseFor(*main, draws[0]));
  return screen;
}

}  // namespace

TEST(Translation, TapRunsBothPhasesAndReturnsToThePickedPhrase) {
  AppHarness app;
  auto first = runOneTranslation(app, 1234, {.screenshots = true});
  ASSERT_FALSE(testing::Test::HasFailure());
  app.runOnce();
  app.screenshot("translation-3-result");
  EXPECT_TRUE(first.expired()) << "the popped screen is released";

  // Again: a new listening screen that starts both phases from the beginning.
  auto second = runOneTranslation(app, 98765, {});
  EXPECT_FALSE(testing::Test::HasFailure());
  EXPECT_TRUE(second.expired());
}
