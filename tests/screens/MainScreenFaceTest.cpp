/*
 * Checks the main screen's result label from three sides: the font it ends up with, the room it
 * has for the phrases, and the pixels it puts on screen. The font and outlet tests build the
 * screen from a small storyboard held in a string; the room and picture tests launch the app
 * through AppHarness. The main bundle path and the font catalogue are shared by the whole process,
 * so the fixture sets both before a storyboard is read.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "app/AppClasses.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSString.h"
#include "platform/sdl/SdlGraphicsContext.h"
#include "platform/ui/FontCatalog.h"
#include "platform/ui/UIFont.h"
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
      <view id="b" customClass="KTBannerAdView" frame="0 518 320 50"/>
    </view>
    <connections>
      <outlet property="resultingLabel" destination="l"/>
      <outlet property="bannerAdView" destination="b"/>
    </connections>
  </viewController>
</storyboard>)");
  auto screen =
      std::dynamic_pointer_cast<KTViewController>(storyboard->instantiateInitialViewController());
  // The result is dropped because the call is made for its effect: as in UIKit, asking for the
  // view is what loads it.
  screen->view();
  return screen;
}

class MainScreenFace : public ::testing::TestWithParam<float> {
 protected:
  void SetUp() override {
    registerAppClasses();
    NSBundle::setMainBundlePath(KT_BUNDLE_DIR);
    // The reset follows the new path, so that fonts found through an earlier test's bundle are not
    // carried over.
    FontCatalog::shared().reset();
  }
  void TearDown() override { NSBundle::setMainBundlePath(""); }
};

TEST_P(MainScreenFace, TakesTheRoundedFaceAtTheLabelsOwnSize) {
  float size = GetParam();
  // Both sizes are exact in binary, so the text form ("17.500000") reads back as the same float
  // and the comparison with == below holds.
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

// TEST_F runs this once, outside the Sizes instantiation, so GetParam() has no value to give here.
TEST_F(MainScreenFace, WithoutTheFaceTheLabelKeepsItsSizeInTheSystemFont) {
  NSBundle::setMainBundlePath(::testing::TempDir());  // a bundle that lists no fonts
  FontCatalog::shared().reset();
  auto screen = mainScreenWithLabel("<font system=\"bold\" size=\"20\"/>");
  auto label = screen->resultingLabel();
  ASSERT_TRUE(label);
  EXPECT_EQ(label->font()->fontName(), UIFont::systemFontOfSize(20)->fontName());
  EXPECT_EQ(label->font()->pointSize(), 20);
}

TEST_F(MainScreenFace, OutletsReadEmptyOnceTheirViewsAreGone) {
  auto screen = mainScreenWithLabel("");
  auto label = screen->resultingLabel();
  ASSERT_TRUE(label);
  // The outlets do not own their views. The superview and the local variable both hold the label,
  // so both must let go before the outlet reads empty; the banner below is never kept in a
  // variable, so leaving its superview is enough.
  label->removeFromSuperview();
  label.reset();
  EXPECT_EQ(screen->resultingLabel(), nullptr);
  ASSERT_TRUE(screen->bannerAdView());
  screen->bannerAdView()->removeFromSuperview();
  EXPECT_EQ(screen->bannerAdView(), nullptr);
  screen->didReceiveMemoryWarning();
  screen->viewDidLoad();
  EXPECT_EQ(screen->resultingLabel(), nullptr);
  EXPECT_EQ(screen->bannerAdView(), nullptr);
}

// The result label is laid out so that the longest phrase shows whole, on either layout.
class ResultLabelRoom : public ::testing::TestWithParam<int> {};

TEST_P(ResultLabelRoom, EveryPhraseFitsWithoutTruncation) {
  AppHarness::Options options;
  options.idiom = GetParam();
  AppHarness app(options);
  auto main = app.top<KTViewController>();
  auto label = main->resultingLabel();
  ASSERT_TRUE(label);
  // The surface exists just to create a renderer for the context; the phrases are laid out, not
  // drawn, so 8 x 8 pixels are enough.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  {
    // The inner block ends the context's life before the renderer it uses is destroyed.
    SdlGraphicsContext context(renderer, options.scale);
    TextStyle style{label->font(), label->textColor(), label->textAlignment(),
                    label->numberOfLines(), label->lineBreakMode()};
    auto phrases = main->translations();
    for (uint32_t i = 0; i < phrases->count(); ++i) {
      std::string phrase = phrases->objectAs<NSString>(i)->string();
      auto lines =
          context.layoutLines(phrase, style, label->frame().width(), label->frame().height());
      std::string shown;
      // Joining the lines with single spaces must give back the phrase, so a dropped line, a
      // shortened word or an added ellipsis shows up as a difference.
      for (const auto& line : lines) shown += (shown.empty() ? "" : " ") + line;
      EXPECT_EQ(shown, phrase) << "phrase " << i << " in " << lines.size() << " lines";
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

INSTANTIATE_TEST_SUITE_P(Idioms, ResultLabelRoom, ::testing::Values(0, 1));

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
        // Red sits in the top byte and alpha in the lowest. A pixel 0x3c2814ff gives 60 + 40 + 20
        // = 120 and counts as ink, while white gives 765 and does not.
        if (r + g + b < 400) ++ink;  // the dark brown of the text on the light card
      }
    }
    return ink;
  };
  int withText = inkInside();
  EXPECT_GT(withText, 300);
  // Counting again without text shows that the dark pixels came from the text and not from the
  // background.
  label->setText("");
  EXPECT_EQ(inkInside(), 0);
}

}  // namespace
