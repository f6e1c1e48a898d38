#include <gtest/gtest.h>

#include "app/AppClasses.h"
#include "platform/foundation/NSBundle.h"
#include "platform/ui/FontCatalog.h"
#include "platform/ui/UIStoryboard.h"
#include "screens/KTViewController.h"
#include "tests/harness/AppHarness.h"

namespace {

Strong<KTViewController> mainScreenWithLabel(const std::string& fontElement) {
  auto storyboard =
      UIStoryboard::storyboardWithText("Face.storyboard", R"(<storyboard initialViewController="m">
  <viewController id="m" customClass="KTViewController">
    <view id="v" frame="0 0 320 568">
      <label id="l" frame="0 0 300 100" text="Hello" textAlignment="center">)" +
                                                              fontElement + R"(</label>
    </view>
    <connections><outlet property="resultingLabel" destination="l"/></connections>
  </viewController>
</storyboard>)");
  auto screen =
      std::dynamic_pointer_cast<KTViewController>(storyboard->instantiateInitialViewController());
  screen->view();
  return screen;
}

class MainScreenFace : public ::testing::TestWithParam<float> {
 protected:
  void SetUp() override {
    registerAppClasses();
    NSBundle::setMainBundlePath(KT_BUNDLE_DIR);
    FontCatalog::shared().reset();
  }
  void TearDown() override { NSBundle::setMainBundlePath(""); }
};

TEST_P(MainScreenFace, TakesTheRoundedFaceAtTheLabelsOwnSize) {
  float size = GetParam();
  auto screen =
      mainScreenWithLabel("<font system=\"bold\" size=\"" + std::to_string(size) + "\"/>");
  auto label = screen->resultingLabel();
  ASSERT_TRUE(label);
  EXPECT_EQ(label->font()->fontName(), "HelveticaRoundedLTStd-Bd");
  EXPECT_EQ(label->font()->pointSize(), size);
  EXPECT_EQ(label->text(), "Hello");
  EXPECT_EQ(label->textAlignment(), NSTextAlignment::center);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MainScreenFace, ::testing::Values(24.0f, 17.5f));

TEST_F(MainScreenFace, WithoutTheFaceTheLabelFallsBackToTheSystemFont) {
  NSBundle::setMainBundlePath(::testing::TempDir());  // a bundle that lists no fonts
  FontCatalog::shared().reset();
  auto screen = mainScreenWithLabel("<font system=\"bold\" size=\"20\"/>");
  auto label = screen->resultingLabel();
  ASSERT_TRUE(label);
  EXPECT_NE(label->font()->fontName(), "HelveticaRoundedLTStd-Bd");
  EXPECT_EQ(label->font()->pointSize(), 17);
}

TEST_F(MainScreenFace, OutletsReadEmptyOnceTheirViewsAreGone) {
  auto screen = mainScreenWithLabel("");
  auto label = screen->resultingLabel();
  ASSERT_TRUE(label);
  label->removeFromSuperview();
  label.reset();
  EXPECT_EQ(screen->resultingLabel(), nullptr);
  screen->didReceiveMemoryWarning();
  screen->viewDidLoad();
  EXPECT_EQ(screen->resultingLabel(), nullptr);
}

TEST(MainScreenPicture, ShowsTheResultLabelsTextWhereTheLabelIs) {
  AppHarness app;
  auto label = app.top<KTViewController>()->resultingLabel();
  ASSERT_TRUE(label);
  app.screenshot("main-screen");
  CGRect box = label->frameInWindow();
  auto inkInside = [&] {
    auto shot = app.snapshot();
    int ink = 0;
    for (float y = box.y(); y < box.maxY(); y += 1) {
      for (float x = box.x(); x < box.maxX(); x += 1) {
        uint32_t pixel = shot.at({x, y});
        int r = pixel >> 24, g = (pixel >> 16) & 0xff, b = (pixel >> 8) & 0xff;
        if (r + g + b < 400) ++ink;  // the dark brown of the text on the light card
      }
    }
    return ink;
  };
  int withText = inkInside();
  EXPECT_GT(withText, 300);
  label->setText("");
  EXPECT_EQ(inkInside(), 0);
}

}  // namespace
