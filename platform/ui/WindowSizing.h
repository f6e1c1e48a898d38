// How large the first window opens: the screen at the desktop's scale (or the one asked for),
// lowered in steps until the window and its frame fit the display's usable area. Stateless.
#pragma once

#include <optional>
#include <string_view>

#include "platform/ui/CGGeometry.h"

class WindowSizing {
 public:
  static constexpr float kSmallestScale = 1;
  static constexpr float kLargestScale = 4;
  static constexpr float kScaleStep = 0.5f;
  // Room kept for the title bar and borders that the window manager adds around the window.
  static constexpr CGSize kFrameAllowance{16, 64};

  // The desktop's scale: GDK_SCALE when it is a whole number, otherwise the display's dots per
  // inch against 96; rounded to a step. Nothing when neither says anything.
  static std::optional<float> desktopScale(std::string_view gdkScale, float displayDpi);

  struct FirstWindow {
    float scale = 1;
    CGSize size;  // in window coordinates
  };
  // `usable` is the display's usable area in window coordinates; an empty one fits anything.
  static FirstWindow firstWindow(CGSize screen, float scale, CGSize usable);

 private:
  static float roundedToStep(float scale);
};
