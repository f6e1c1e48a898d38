// Reports when the first frame reached the screen, for launch measurements (the setting
// SDLKIT_REPORT_FIRST_PRESENT): the first call prints "first-present <seconds>" on stdout, the
// monotonic clock's time once the display server has taken the frame (for an X11 window, after
// XSync). Later calls do nothing. Plain C and SDL, so that the bare SDL program that the launch
// benchmark compares the app with can report the same way. Main thread only.
#pragma once

#include <SDL.h>

class SdlFirstPresentReport {
 public:
  // Call right after SDL_RenderPresent; `window` is null off-screen.
  static void notePresent(SDL_Window* window);
};
