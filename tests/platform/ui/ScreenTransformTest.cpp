/*
 * Checks how ScreenTransform fits a screen, measured in points, into a window and its pixel
 * output, and how it maps points each way. The parameterised suite feeds each FitCase through one
 * body, which compares the fitted rectangle and then sends points through toWindow and toPoints.
 * Separate tests cover positions in the bars beside the screen and windows with no area.
 */
#include "platform/ui/ScreenTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace {

constexpr CGSize kPhone{320, 568};
constexpr CGSize kPad{768, 1024};

struct FitCase {
  const char* what;
  CGSize screen, window, pixels;
  ScreenTransform::PixelRect expected;
};

std::ostream& operator<<(std::ostream& out, const FitCase& fit) {
  return out << fit.what;
}

class ScreenFit : public testing::TestWithParam<FitCase> {};

TEST_P(ScreenFit, PlacesTheScreenAndMapsPointsBothWays) {
  const FitCase& fit = GetParam();
  ScreenTransform transform(fit.screen, fit.window, fit.pixels);
  // The smaller of the two axis ratios decides the scale, and the spare space is split evenly. For
  // the 800 x 568 window the ratios are 2.5 and 1, so the width stays 320 and x is (800 - 320) / 2
  // = 240.
  EXPECT_EQ(transform.screenPixels(), fit.expected);

  // Points out to the window and back land where they started, corners included.
  for (CGPoint point : {CGPoint{0, 0}, CGPoint{fit.screen.width, fit.screen.height},
                        CGPoint{fit.screen.width / 2, 37.5f}, CGPoint{13, fit.screen.height - 1}}) {
    CGPoint back = transform.toPoints(transform.toWindow(point));
    EXPECT_NEAR(back.x, point.x, 1e-3) << fit.what;
    EXPECT_NEAR(back.y, point.y, 1e-3) << fit.what;
  }
  // The screen's top-left corner is the fitted rectangle's, in window coordinates.
  CGPoint corner = transform.toWindow({0, 0});
  // toWindow answers in window units while the expected rectangle is in pixels, hence the
  // conversion. In the dense pad case x is 116 in the window, and 116 * 2000 / 1000 = 232.
  EXPECT_NEAR(corner.x * fit.pixels.width / fit.window.width, fit.expected.x, 1e-3);
  EXPECT_NEAR(corner.y * fit.pixels.height / fit.window.height, fit.expected.y, 1e-3);
}

// The maximised case pins whole-pixel results: 1053 / 568 is about 1.854, which makes the width
// 593.2, expected as 593, and the left margin about 663.4, expected as 663.
INSTANTIATE_TEST_SUITE_P(
    WindowSizes, ScreenFit,
    testing::Values(
        FitCase{"exact at scale 1", kPhone, {320, 568}, {320, 568}, {0, 0, 320, 568}},
        FitCase{"exact at scale 2", kPhone, {640, 1136}, {640, 1136}, {0, 0, 640, 1136}},
        FitCase{"high-density output", kPhone, {320, 568}, {640, 1136}, {0, 0, 640, 1136}},
        FitCase{"wider: bars left and right", kPhone, {800, 568}, {800, 568}, {240, 0, 320, 568}},
        FitCase{"taller: bars above and below", kPhone, {320, 900}, {320, 900}, {0, 166, 320, 568}},
        FitCase{
            "maximised on 1920 x 1080", kPhone, {1920, 1053}, {1920, 1053}, {663, 0, 593, 1053}},
        FitCase{"smaller than the screen", kPhone, {160, 284}, {160, 284}, {0, 0, 160, 284}},
        FitCase{"pad, full screen 1280 x 800", kPad, {1280, 800}, {1280, 800}, {340, 0, 600, 800}},
        FitCase{
            "pad, high density and wide", kPad, {1000, 1024}, {2000, 2048}, {232, 0, 1536, 2048}}));

TEST(ScreenTransform, MarginsLieOutsideTheScreen) {
  ScreenTransform transform(kPhone, {800, 568}, {800, 568});
  CGPoint leftBar = transform.toPoints({100, 300});
  CGPoint rightBar = transform.toPoints({700, 300});
  EXPECT_LT(leftBar.x, 0);
  EXPECT_GT(rightBar.x, kPhone.width);
  // The left bar is 240 wide, so window x 400 is screen x 160.
  CGPoint middle = transform.toPoints({400, 284});
  EXPECT_FLOAT_EQ(middle.x, 160);
  EXPECT_FLOAT_EQ(middle.y, 284);
}

TEST(ScreenTransform, AnEmptyWindowPlacesNothingAndTakesNoTouches) {
  for (CGSize window : {CGSize{0, 0}, CGSize{0, 568}, CGSize{320, -1}}) {
    ScreenTransform transform(kPhone, window, window);
    EXPECT_EQ(transform.screenPixels(), ScreenTransform::PixelRect{});
    EXPECT_EQ(transform.pixelsPerPoint(), 0);
    CGPoint point = transform.toPoints({10, 10});
    EXPECT_FALSE(CGRectMake(0, 0, kPhone.width, kPhone.height).contains(point));
    // Comparisons with NaN are false, so a NaN coordinate could pass the containment check above;
    // it is ruled out separately.
    EXPECT_FALSE(std::isnan(point.x));
  }
}

}  // namespace
