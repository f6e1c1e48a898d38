// The listening screen on its own, from small interface descriptions, on the manual clock.
#include "screens/KTRecordingViewController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/AppClasses.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/ui/FontCatalog.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIStoryboard.h"
#include "tests/harness/RandomDraws.h"

namespace {

// The text is what the label must still show during the whole recording phase, and the size is the
// one that the font case expects to be kept.
constexpr const char* kLabel =
    R"(<label id="label" frame="10 10 300 40" text="Listening..."><font system="bold" size="24"/></label>)";
// The outlets are kept apart from the views, so a case can describe a view and leave it
// unconnected.
constexpr const char* kLabelOutlet = R"(<outlet property="progressLabel" destination="label"/>)";
constexpr const char* kBarOutlet =
    R"(<outlet property="progressForegroundView" destination="bar"/>)";

// The bar sits inside its container with an x, y and height of its own, to check that the ticks
// keep them.
std::string containerOfWidth(int width) {
  return R"(<view id="container" frame="20 100 )" + std::to_string(width) +
         R"( 18"><view id="bar" frame="1 3 5 12"/></view>)";
}

// The stack starts with a plain root screen. The listening screen is described beside it and not
// connected to it, so a test decides when it is made and pushed.
std::string storyboardText(const std::string& views, const std::string& outlets) {
  return R"(<storyboard initialViewController="navigation">
  <navigationController id="navigation" rootViewController="root"/>
  <viewController id="root"><view id="rootView" frame="0 0 320 568"/></viewController>
  <viewController id="recording" customClass="KTRecordingViewController">
    <view id="top" frame="0 0 320 568">)" +
         views + R"(</view>
    <connections>)" +
         outlets + R"(</connections>
  </viewController>
</storyboard>)";
}

// Multiplies before dividing, in float, because the tests compare widths for equality. A count of
// 53 in a container of 280 gives 14840 / 265 = 56, and 265 gives exactly the container's width.
float widthFor(int32_t count, float containerWidth) {
  return (static_cast<float>(count) * containerWidth) / 265.0f;
}

class RecordingScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerAppClasses();
    loop().reset();
    loop().setClock(clock_);
  }
  // The bundle path and the font catalogue belong to the process and one case changes them, so
  // they are dealt with here along with the run loop.
  void TearDown() override {
    loop().reset();
    NSBundle::setMainBundlePath("");
    FontCatalog::shared().reset();
  }

  static NSRunLoop& loop() { return NSRunLoop::mainRunLoop(); }
  NSTimeInterval now() const { return clock_->now(); }

  // Loads the description and pushes a new listening screen onto its navigation controller.
  Strong<KTRecordingViewController> push(const std::string& views, const std::string& outlets) {
    // The storyboard and the stack are kept in members so that they outlive this call. A second
    // push within one test replaces both.
    storyboard_ =
        UIStoryboard::storyboardWithText("Test.storyboard", storyboardText(views, outlets));
    navigation_ = std::dynamic_pointer_cast<UINavigationController>(
        storyboard_->instantiateInitialViewController());
    // The stack's view is loaded before the push, and the push is not animated, so the listening
    // screen's view loads and its first timer starts before this method returns.
    navigation_->view();
    auto screen = std::dynamic_pointer_cast<KTRecordingViewController>(
        storyboard_->instantiateViewControllerWithIdentifier("recording"));
    navigation_->pushViewController(screen, false);
    return screen;
  }
  Strong<KTRecordingViewController> pushFullScreen(int containerWidth = 280) {
    return push(kLabel + containerOfWidth(containerWidth), std::string(kLabelOutlet) + kBarOutlet);
  }

  // Runs the loop to the next firing of the screen's current timer.
  void tick(KTRecordingViewController& screen) {
    // Asks the screen for its timer on each call, so the helper follows the change from the
    // recording timer to the analysing one. A failed assertion leaves this helper only, not the
    // test that called it.
    ASSERT_TRUE(screen.progressTimerForTesting());
    loop().runUntil(screen.progressTimerForTesting()->fireDate());
  }
  void recordAll(KTRecordingViewController& screen) {
    // The last of these ticks ends the recording phase, so the analysing timer is the current one
    // on return.
    for (int i = 0; i < 265; ++i) tick(screen);
  }
  // Runs analysing ticks until the screen's timer stops; answers how many ran.
  int analyseToTheEnd(KTRecordingViewController& screen) {
    int ticks = 0;
    // A draw may add 0, so the number of ticks has no fixed limit. The bound of 1000 keeps a
    // screen that fails to finish from hanging the test.
    while (screen.progressTimerForTesting()->isValid() && ticks < 1000) {
      tick(screen);
      ++ticks;
    }
    return ticks;
  }

  std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>(50);
  Strong<UIStoryboard> storyboard_;
  Strong<UINavigationController> navigation_;
};

TEST_F(RecordingScreenTest, RecordingGrowsByOne265thPerTickAndSwitchesOnTick265) {
  // A width of 530 gives exactly 2 points a tick, while 280 and 317 give fractions.
  for (int width : {280, 317, 530}) {
    SCOPED_TRACE("container width " + std::to_string(width));
    auto screen = pushFullScreen(width);
    auto bar = screen->progressForegroundView();
    auto label = screen->progressLabel();
    ASSERT_TRUE(bar && label);
    // Held here so that it can still be asked whether it is valid after the screen has replaced
    // it.
    auto recording = screen->progressTimerForTesting();
    ASSERT_TRUE(recording);
    EXPECT_EQ(recording->timeInterval(), 0.015);
    EXPECT_TRUE(recording->repeats());
    EXPECT_EQ(bar->frame(), CGRectMake(1, 3, 5, 12)) << "the load leaves the bar as laid out";

    const NSTimeInterval start = now();
    // Stops one tick short: 264 of 265 in a container of 280 is about 278.9, so the bar is not
    // full yet and the text must not have changed.
    for (int k = 1; k <= 264; ++k) {
      tick(*screen);
      ASSERT_EQ(bar->frame(), CGRectMake(1, 3, widthFor(k, width), 12)) << "tick " << k;
      ASSERT_EQ(label->text(), "Listening...") << "tick " << k;
      ASSERT_EQ(screen->progressBarWidthForTesting(), k);
    }
    EXPECT_LT(bar->frame().width(), static_cast<float>(width));
    tick(*screen);
    EXPECT_EQ(bar->frame(), CGRectMake(1, 3, static_cast<float>(width), 12));
    // 265 ticks of 0.015 s make 3.975 s.
    EXPECT_NEAR(now() - start, 3.975, 1e-9);
    EXPECT_EQ(label->text(), "Analyzing");
    // The count starts again from 0 for the next phase, although the bar still shows the full
    // width.
    EXPECT_EQ(screen->progressBarWidthForTesting(), 0);
    EXPECT_FALSE(recording->isValid());
    auto analysing = screen->progressTimerForTesting();
    ASSERT_TRUE(analysing && analysing != recording);
    EXPECT_TRUE(analysing->isValid());
    EXPECT_EQ(analysing->timeInterval(), 0.15);
    EXPECT_TRUE(analysing->repeats());
    EXPECT_EQ(loop().timerCount(), 1u) << "one live timer at a time";

    // Full until the first analysing tick, which drops it to at most 24/265.
    loop().runUntil(analysing->fireDate() - 0.0001);
    EXPECT_EQ(bar->frame().width(), static_cast<float>(width));
    tick(*screen);
    EXPECT_LE(bar->frame().width(), widthFor(24, width));
    // Drops the analysing timer of this pass. Otherwise it would go on firing during the next
    // width and spoil the count of live timers.
    loop().reset();
    loop().setClock(clock_);
  }
}

// Replays the random draws beside the screen and compares count, bar width and stack after each
// tick. Several seeds are used because a single run might end on exactly 265 and so miss the
// clamp.
TEST_F(RecordingScreenTest, AnalysingStepsFollowTheDrawsAndEndFullAndPopped) {
  int endedAboveFull = 0;
  for (unsigned seed : {1u, 7u, 42u, 2024u, 65535u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    auto screen = pushFullScreen();
    auto bar = screen->progressForegroundView();
    recordAll(*screen);
    auto analysing = screen->progressTimerForTesting();
    // Taken after the recording phase, right before the first analysing tick. The screen draws
    // from the same generator, so a draw made in between would shift the whole sequence.
    auto draws = drawsAfterSeeding(seed, 100);

    int32_t count = 0;
    int ticks = 0;
    while (analysing->isValid()) {
      ASSERT_LT(ticks, 100);
      // Each step is the draw's remainder by 25, from 0 to 24.
      count += static_cast<int32_t>(draws[ticks] % 25);
      tick(*screen);
      ++ticks;
      ASSERT_EQ(screen->progressBarWidthForTesting(), count);
      // The count may pass 265, but the bar may not pass its container: 280 counts would be about
      // 295.8 points wide and are cut to 280.
      ASSERT_EQ(bar->frame(), CGRectMake(1, 3, std::min(widthFor(count, 280), 280.0f), 12));
      // The screen must be on top exactly as long as its timer is valid, so the pop and the
      // invalidation belong to the same tick.
      ASSERT_EQ(navigation_->topViewController() == screen, analysing->isValid())
          << "tick " << ticks;
    }
    // The next value must be the first draw that was not used. An extra or a missing draw in the
    // screen would show here.
    EXPECT_EQ(random(), draws[ticks]) << "one draw per tick";
    // Eleven steps of at most 24 reach 264, one short of the end, so twelve is the least.
    EXPECT_GE(ticks, 12);
    EXPECT_GE(count, 265);
    // The last count before the end is at most 264, and one more step adds at most 24, which makes
    // 288.
    EXPECT_LE(count, 288);
    if (count > 265) ++endedAboveFull;
    EXPECT_EQ(bar->frame().width(), 280.0f) << "clamped to the container";
    EXPECT_EQ(navigation_->viewControllers().size(), 1u);
    EXPECT_EQ(screen->navigationController(), nullptr);
    EXPECT_EQ(screen->progressTimerForTesting(), analysing) << "kept after invalidation";
    EXPECT_EQ(loop().timerCount(), 0u);
  }
  EXPECT_GT(endedAboveFull, 0) << "no run exercised the clamp";
}

// With no container width to fill, the bar counts as full at once. Each phase then takes one tick:
// the first changes the text, the second pops the screen.
TEST_F(RecordingScreenTest, WithoutAWidthEachPhaseEndsOnItsFirstTick) {
  struct Case {
    const char* name;
    std::string views;
    std::string outlets;
    bool detachBar;  // the bar outlet points at a view outside any container
  };
  const Case cases[] = {
      {"no bar", kLabel + containerOfWidth(280), kLabelOutlet, false},
      {"container 0 wide", kLabel + containerOfWidth(0), std::string(kLabelOutlet) + kBarOutlet,
       false},
      {"bar without a superview", kLabel, kLabelOutlet, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto screen = push(c.views, c.outlets);
    // Its frame differs from the described bar's in each value, so the height of 7 checked below
    // shows that this view was the one resized.
    auto detached = std::make_shared<UIView>();
    detached->initWithFrame(CGRectMake(4, 5, 6, 7));
    // Set after the push, so the timer is already running, but before the first tick reads the
    // bar.
    if (c.detachBar) screen->setProgressForegroundView(detached);
    auto label = screen->progressLabel();
    ASSERT_TRUE(label);
    const NSTimeInterval start = now();

    tick(*screen);
    EXPECT_NEAR(now() - start, 0.015, 1e-9);
    EXPECT_EQ(label->text(), "Analyzing");
    EXPECT_EQ(navigation_->topViewController(), screen);
    tick(*screen);
    // One recording tick of 0.015 s and one analysing tick of 0.15 s.
    EXPECT_NEAR(now() - start, 0.165, 1e-9);
    EXPECT_EQ(navigation_->topViewController(), navigation_->viewControllers().front());
    EXPECT_FALSE(screen->progressTimerForTesting()->isValid());
    // The case without a bar has nothing to measure. In the other two the width becomes 0 and the
    // height stays as it was.
    if (auto bar = screen->progressForegroundView()) {
      EXPECT_EQ(bar->frame().width(), 0.0f);
      EXPECT_EQ(bar->frame().height(), c.detachBar ? 7.0f : 12.0f);
    }
  }
}

TEST_F(RecordingScreenTest, WithoutALabelBothPhasesRunUnchanged) {
  auto screen = push(containerOfWidth(280), kBarOutlet);
  auto bar = screen->progressForegroundView();
  EXPECT_FALSE(screen->progressLabel());
  for (int k = 1; k <= 265; ++k) {
    // Checked before each of the 265 ticks, so a switch to the slower timer that came too early
    // would be caught.
    EXPECT_TRUE(screen->progressTimerForTesting()->timeInterval() == 0.015) << "tick " << k;
    tick(*screen);
  }
  EXPECT_EQ(bar->frame().width(), 280.0f);
  EXPECT_EQ(screen->progressTimerForTesting()->timeInterval(), 0.15);
  auto draws = drawsAfterSeeding(99, 100);
  int32_t count = 0;
  // Works out from the draws how many ticks the screen needs, before it runs. The sum stops at the
  // first count that fills the container, which is 265 or more.
  int expectedTicks = 0;
  while (widthFor(count, 280) < 280.0f) count += static_cast<int32_t>(draws[expectedTicks++] % 25);
  EXPECT_EQ(analyseToTheEnd(*screen), expectedTicks);
  EXPECT_EQ(screen->progressBarWidthForTesting(), count);
  EXPECT_EQ(navigation_->viewControllers().size(), 1u);
}

// The count is kept and the width is computed afresh. After ten ticks at 280, the eleventh in a
// container of 530 gives 11 * 530 / 265 = 22.
TEST_F(RecordingScreenTest, ATickComputesWithTheContainerWidthOfThatTick) {
  auto screen = pushFullScreen();
  auto bar = screen->progressForegroundView();
  for (int k = 0; k < 10; ++k) tick(*screen);
  auto container = bar->superview();
  container->setFrame(CGRectMake(20, 100, 530, 18));
  tick(*screen);
  EXPECT_EQ(bar->frame().width(), widthFor(11, 530));
  // A container that shrinks to nothing ends the phase on the next tick.
  container->setFrame(CGRectMake(20, 100, 0, 18));
  tick(*screen);
  EXPECT_EQ(bar->frame().width(), 0.0f);
  EXPECT_EQ(screen->progressLabel()->text(), "Analyzing");
}

// Follows a screen that was popped in its recording phase until it is freed. Its timer holds it,
// so it must end both phases by itself and must not disturb the stack it has left.
TEST_F(RecordingScreenTest, AScreenTakenOffTheStackEarlyKeepsTickingAndIsReleasedAfterItsLastTick) {
  Weak<KTRecordingViewController> weak;
  Weak<UIView> bar;
  {
    // The strong reference is confined to this block, because one kept by the test would hide
    // whether the screen is ever released.
    auto screen = pushFullScreen();
    weak = screen;
    bar = screen->progressForegroundView();
    for (int k = 0; k < 100; ++k) tick(*screen);
  }
  // The popped screen is returned as a temporary and dropped at the end of the statement.
  EXPECT_EQ(navigation_->popViewControllerAnimated(false), weak.lock());
  // A new screen takes the top place, so that a late pop by the old one would be noticed: it would
  // remove this one.
  auto later = std::make_shared<UIViewController>();
  later->init();
  navigation_->pushViewController(later, false);

  // Only its own timer holds it now; it goes on through both phases.
  int ticks = 0;
  while (!weak.expired() && ticks < 1000) {
    // The date is copied out and the lock released before the loop runs. A strong reference held
    // across runUntil would keep the screen alive through its last tick.
    NSTimeInterval next = weak.lock()->progressTimerForTesting()->fireDate();
    loop().runUntil(next);
    ++ticks;
    if (auto screen = weak.lock()) {
      EXPECT_EQ(screen->navigationController(), nullptr);
      // Still held by its valid timer, never released inside a tick.
      EXPECT_TRUE(screen->progressTimerForTesting()->isValid());
    }
  }
  EXPECT_TRUE(weak.expired()) << "released after its last tick";
  // After 100 of the 265 recording ticks 165 are left, and the analysing phase needs at least 12.
  EXPECT_GE(ticks, 165 + 12);
  EXPECT_EQ(navigation_->topViewController(), later) << "its pop went nowhere";
  EXPECT_EQ(navigation_->viewControllers().size(), 2u);
  EXPECT_EQ(loop().timerCount(), 0u);
}

TEST_F(RecordingScreenTest, TheProgressLabelTakesTheRoundedBlackFaceAtItsOwnSize) {
  NSBundle::setMainBundlePath(KT_BUNDLE_DIR);
  // The catalogue is reset after the path is set and before the push, so that the fonts are looked
  // up in this bundle when the label gets its face.
  FontCatalog::shared().reset();
  auto screen = pushFullScreen();
  auto font = screen->progressLabel()->font();
  ASSERT_TRUE(font);
  // The description asks for the bold system font, so this name must come from the screen. The
  // size of 24 is the described one, kept.
  EXPECT_EQ(font->fontName(), "HelveticaRoundedLTStd-Black");
  EXPECT_EQ(font->pointSize(), 24.0f);
}

TEST_F(RecordingScreenTest, NothingStartsBeforeThePush) {
  // Does not use the push helper, since the screen must be made here without being pushed.
  storyboard_ = UIStoryboard::storyboardWithText(
      "Test.storyboard", storyboardText(kLabel + containerOfWidth(280), kBarOutlet));
  auto screen = std::dynamic_pointer_cast<KTRecordingViewController>(
      storyboard_->instantiateViewControllerWithIdentifier("recording"));
  ASSERT_TRUE(screen);
  EXPECT_FALSE(screen->isViewLoaded());
  EXPECT_FALSE(screen->progressTimerForTesting());
  // The description connects the bar, but the outlet stays empty until the view is loaded. The
  // checks ask isViewLoaded() and not view(), which would load it and start the timer.
  EXPECT_FALSE(screen->progressForegroundView());
  EXPECT_EQ(screen->progressBarWidthForTesting(), 0);
  EXPECT_EQ(loop().timerCount(), 0u);
}

}  // namespace
