// Starts SDL's video on a display that can show a window, and answers what the first window
// needs to know of it: the desktop's scale and the usable area. Without such a display (no
// DISPLAY, an unreachable one, or SDL falling back to its off-screen drivers) it refuses with
// one line that says how to draw off-screen instead. Main thread only.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/ui/CGGeometry.h"

class SdlDisplay {
 public:
  struct Unavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  // Throws Unavailable when there is no display to show a window on.
  static void start();
  static void stop();

  // The desktop's pixels per point (GDK_SCALE, else the display's DPI), 1 when unknown.
  static float desktopScale();
  // The first display's area that windows may use, in window coordinates; empty when unknown.
  static CGSize usableArea();

 private:
  static void preferReachableDrivers();
  static Unavailable unavailable(const std::string& reason);
};
