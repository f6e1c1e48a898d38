/*
 * Fits a screen measured in points into a drawable measured in pixels and converts positions both
 * ways. The constructor does the fitting once; the conversions only read its result and go through
 * drawable pixels as the unit between window and screen. A fitted width of zero means there is
 * nothing to show, and each conversion tests for it before dividing.
 */
#include "platform/ui/ScreenTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Negating the test makes a NaN side count as empty too.
bool isEmpty(CGSize size) {
  return !(size.width > 0 && size.height > 0);
}

}  // namespace

ScreenTransform::ScreenTransform(CGSize screen, CGSize windowSize, CGSize pixelSize)
    : screen_(screen) {
  if (isEmpty(screen) || isEmpty(windowSize) || isEmpty(pixelSize)) return;
  pixelsPerWindowUnitX_ = pixelSize.width / windowSize.width;
  pixelsPerWindowUnitY_ = pixelSize.height / windowSize.height;
  // The smaller ratio lets both sides fit: a 320 x 480 screen in 1000 x 1000 pixels takes
  // min(3.125, 2.083), which gives 667 x 1000 at x = (1000 - 667) / 2 = 166.
  float scale = std::min(pixelSize.width / screen.width, pixelSize.height / screen.height);
  // Whole pixels, never past the drawable, so the screen's edges stay sharp.
  int width = std::min(static_cast<int>(std::lround(screen.width * scale)),
                       static_cast<int>(pixelSize.width));
  int height = std::min(static_cast<int>(std::lround(screen.height * scale)),
                        static_cast<int>(pixelSize.height));
  if (width <= 0 || height <= 0) return;
  fitted_ = {(static_cast<int>(pixelSize.width) - width) / 2,
             (static_cast<int>(pixelSize.height) - height) / 2, width, height};
}

float ScreenTransform::pixelsPerPoint() const {
  return fitted_.width > 0 ? fitted_.width / screen_.width : 0;
}

CGPoint ScreenTransform::toPoints(CGPoint window) const {
  if (fitted_.width <= 0) {
    // Negative infinity lies inside no finite rectangle, so such a position hits nothing.
    constexpr float nowhere = -std::numeric_limits<float>::infinity();
    return {nowhere, nowhere};
  }
  float pixelX = window.x * pixelsPerWindowUnitX_ - fitted_.x;
  float pixelY = window.y * pixelsPerWindowUnitY_ - fitted_.y;
  return {pixelX * screen_.width / fitted_.width, pixelY * screen_.height / fitted_.height};
}

CGPoint ScreenTransform::toWindow(CGPoint point) const {
  if (fitted_.width <= 0) return {};
  float pixelX = fitted_.x + point.x * fitted_.width / screen_.width;
  float pixelY = fitted_.y + point.y * fitted_.height / screen_.height;
  return {pixelX / pixelsPerWindowUnitX_, pixelY / pixelsPerWindowUnitY_};
}
