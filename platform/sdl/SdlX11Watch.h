// Ends the app through its terminate path, with status 0, when the X server takes the window
// away: destroyed by another client (xdotool windowclose) or with the whole connection
// (xkill, xdotool windowkill). Left to themselves, Xlib's handlers print an error and exit with
// status 1. Does nothing unless SDL drives the window through X11. Xlib's handlers take no
// context, so the watch is one per process. Main thread only.
#pragma once

#include <SDL.h>

#include <functional>

class SdlX11Watch {
 public:
  // `terminate` runs the application's terminate path; it must not return to Xlib's callers
  // when the connection is lost, so the process ends right after it.
  static void watch(SDL_Window* window, std::function<void()> terminate);
  // The app closes the window itself: errors about it are its own teardown, taken in quietly
  // until windowClosed() has collected them (SDL puts Xlib's own handlers back when video
  // stops, and those would end the process with status 1).
  static void windowClosing();
  static void windowClosed();
  // SDL's system event that reports the watched window destroyed.
  static bool isWindowDestroyed(const SDL_Event& event);
  // The X server took the window away.
  static bool isWindowGone();
};
