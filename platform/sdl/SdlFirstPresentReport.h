// Reports when the first frame reached the screen, for launch measurements: with the setting
// SDLKIT_REPORT_FIRST_PRESENT=1 the first call prints "first-present <seconds>" on stdout, the
// monotonic clock's time once the display server has taken the frame (for an X11 window, after
// XSync). Later calls, and every call without the setting, do nothing. Main thread only.
#pragma once

#include <SDL.h>

class SdlFirstPresentReport {
 public:
  // Call right after SDL_RenderPresent; `window` is null off-screen.
  static void notePresent(SDL_Window* window);
};
