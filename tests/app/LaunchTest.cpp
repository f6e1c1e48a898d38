#include <gtest/gtest.h>

#include "app/KTAppDelegate.h"
#include "platform/av/AVAudioSession.h"
#include "screens/KTViewController.h"
#include "tests/harness/AppHarness.h"

TEST(Launch, ShowsTheMainScreenWithPlaybackCategoryAndStoredWindow) {
  AppHarness app;
  auto delegate = std::dynamic_pointer_cast<KTAppDelegate>(app.application()->delegateObject());
  ASSERT_TRUE(delegate);
  EXPECT_EQ(delegate->window(), app.window());
  EXPECT_EQ(AVAudioSession::sharedInstance()->category(), AVAudioSessionCategoryPlayback);
  auto main = app.top<KTViewController>();
  ASSERT_TRUE(main);
  ASSERT_TRUE(main->resultingLabel());
  EXPECT_EQ(main->resultingLabel()->font()->fontName(), "HelveticaRoundedLTStd-Bd");
}
