/*
 * Turns the desktop's settings into a scale on a half-step grid, and a screen size into a first
 * window that fits the display.
 */
#include "platform/ui/WindowSizing.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

constexpr float kReferenceDpi = 96;

bool fitsIn(CGSize size, CGSize room) {
  return size.width <= room.width && size.height <= room.height;
}

CGSize scaled(CGSize size, float scale) {
  return {std::floor(size.width * scale), std::floor(size.height * scale)};
}

}  // namespace

float WindowSizing::roundedToStep(float scale) {
  // 120 dpi gives 1.25, or 2.5 steps; the half rounds up to 3 steps, so the scale is 1.5.
  float stepped = std::round(scale / kScaleStep) * kScaleStep;
  return std::clamp(stepped, kSmallestScale, kLargestScale);
}

std::optional<float> WindowSizing::desktopScale(std::string_view gdkScale, float displayDpi) {
  int whole = 0;
  const char* end = gdkScale.data() + gdkScale.size();
  auto [parsedTo, error] = std::from_chars(gdkScale.data(), end, whole);
  // The whole text must be a number: "2" is taken, while "1.5" stops parsing at the dot and "0" is
  // too small, so both fall through to the display's dpi.
  if (!gdkScale.empty() && error == std::errc() && parsedTo == end && whole >= 1) {
    return roundedToStep(static_cast<float>(whole));
  }
  if (displayDpi > 0 && std::isfinite(displayDpi)) return roundedToStep(displayDpi / kReferenceDpi);
  return std::nullopt;
}

WindowSizing::FirstWindow WindowSizing::firstWindow(CGSize screen, float scale, CGSize usable) {
  FirstWindow window{std::max(scale, kSmallestScale), scaled(screen, std::max(scale, 1.0f))};
  if (!(usable.width > 0 && usable.height > 0)) return window;
  CGSize room{usable.width - kFrameAllowance.width, usable.height - kFrameAllowance.height};
  // A 320 by 480 screen at scale 2 needs 640 by 960; with room for 984 by 736 it drops one step to
  // 480 by 720.
  while (!fitsIn(window.size, room) && window.scale - kScaleStep >= kSmallestScale) {
    window.scale -= kScaleStep;
    window.size = scaled(screen, window.scale);
  }
  if (!fitsIn(window.size, room) && room.width > 0 && room.height > 0) {
    // Even the smallest step is too large (the pad's screen on a small display): shrink the
    // window to the room, keeping the screen's shape; the drawing fits itself to it.
    float shrink = std::min(room.width / window.size.width, room.height / window.size.height);
    // Only the size shrinks; the scale stays where the loop left it.
    window.size = scaled(window.size, shrink);
  }
  return window;
}
