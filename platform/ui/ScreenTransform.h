// Where the screen, in points, sits inside a window of any size: the largest rectangle of whole
// pixels that keeps the screen's aspect ratio, centred, and the way from window coordinates
// (what pointer input reports) back to screen points. A value; any thread.
#pragma once

#include "platform/ui/CGGeometry.h"

class ScreenTransform {
 public:
  struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
  };

  ScreenTransform() = default;
  // `windowSize` in window coordinates and `pixelSize` in the drawable's pixels differ on a
  // high-density output, where one window unit covers several pixels.
  ScreenTransform(CGSize screen, CGSize windowSize, CGSize pixelSize);

  // The screen's rectangle in the drawable's pixels; empty when the window is.
  PixelRect screenPixels() const { return fitted_; }
  // Drawable pixels per screen point inside that rectangle.
  float pixelsPerPoint() const;
  // A window position as a screen point; outside the screen's bounds in the margins.
  CGPoint toPoints(CGPoint window) const;
  // A screen point as a window position.
  CGPoint toWindow(CGPoint point) const;

 private:
  CGSize screen_;
  float pixelsPerWindowUnitX_ = 1, pixelsPerWindowUnitY_ = 1;
  PixelRect fitted_;
};
