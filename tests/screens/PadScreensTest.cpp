/*
 * Launches the app as on a pad, taps Translate and runs time forward until the recording screen
 * has come and gone. The waits add up from the tap: 4.5 seconds falls within the analysis, and
 * 14.5 is past the return to the main screen.
 */
#include <gtest/gtest.h>

#include "platform/ui/UIButton.h"
#include "screens/KTRecordingViewController.h"
#include "screens/KTViewController.h"
#include "tests/harness/AppHarness.h"

// On the pad the app loads its own interface description, laid out for 768 x 1024 points.
TEST(PadScreens, ATranslationRunsAndReturnsOnThePadLayout) {
  AppHarness::Options options;
  options.idiom = 1;
  options.scale = 1;
  AppHarness app(options);
  EXPECT_EQ(app.window()->frame(), CGRectMake(0, 0, 768, 1024));
  auto main = app.top<KTViewController>();
  ASSERT_TRUE(main);
  ASSERT_TRUE(main->resultingLabel());
  EXPECT_EQ(main->resultingLabel()->font()->pointSize(), 40);
  app.screenshot("pad-main");

  auto button = std::dynamic_pointer_cast<UIButton>(findView(main->view(), [](UIView& view) {
    auto* button = dynamic_cast<UIButton*>(&view);
    return button && button->title() == "Translate";
  }));
  ASSERT_TRUE(button);
  app.tap(button);
  auto listening = app.top<KTRecordingViewController>();
  ASSERT_TRUE(listening);
  app.runFor(4.5);
  app.screenshot("pad-analysing");
  EXPECT_EQ(listening->progressLabel()->text(), "Analyzing");
  app.runFor(10);
  EXPECT_EQ(app.top<KTViewController>(), main);
  // The phrase is drawn without a fixed seed, so the test asks no more than that the prompt has
  // been replaced.
  EXPECT_NE(main->resultingLabel()->text(), "Tap Translate and hold the device near your pet.");
}
