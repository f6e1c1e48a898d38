/*
 * Launches the app and checks that the main screen's banner outlet is an empty, clear slot whose
 * attribute reads as a true boolean. It then compares rendered pixels to confirm that the slot
 * leaves the background visible.
 */
#include <gtest/gtest.h>

#include "platform/foundation/NSNumber.h"
#include "platform/ui/UIColor.h"
#include "promo/KTBannerAdView.h"
#include "screens/KTViewController.h"
#include "tests/harness/AppHarness.h"

TEST(BannerSlotOnMainScreen, IsATransparentSlotCarryingItsAttribute) {
  AppHarness app;
  auto main = app.top<KTViewController>();
  ASSERT_TRUE(main);
  // The cast yields null for any other view class, so the assertion below also checks the slot's
  // type.
  auto slot = std::dynamic_pointer_cast<KTBannerAdView>(main->bannerAdView());
  ASSERT_TRUE(slot) << "the outlet holds the banner slot";
  EXPECT_EQ(slot->superview(), main->view());
  ASSERT_TRUE(slot->backgroundColor());
  EXPECT_TRUE(slot->backgroundColor()->isEqual(*UIColor::clearColor()));
  EXPECT_TRUE(slot->subviews().empty());
  auto attribute = std::dynamic_pointer_cast<NSNumber>(slot->usingSharedInstance());
  ASSERT_TRUE(attribute);
  EXPECT_TRUE(attribute->isBool() && attribute->boolValue());

  // What lies behind the slot shows through: the main view's own background.
  app.screenshot("banner-slot");
  CGRect frame = slot->frameInWindow();
  CGPoint centre{frame.x() + frame.width() / 2, frame.y() + frame.height() / 2};
  CGPoint aboveSlot{frame.x() + 10, frame.y() - 4};  // clear of the sound button
  // The comparison relies on the background having one colour at both points.
  EXPECT_EQ(app.pixelAt(centre), app.pixelAt(aboveSlot));
}
