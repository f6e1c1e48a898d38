// Turns SDL's events into what the application understands: mouse and touch-screen input as
// touches in screen points (through the window's screen transform), window changes as
// application events, and the window's close button, Ctrl+Q and Ctrl+W as the request to
// terminate. Keeps whether the mouse button is down and whether the window is minimised. Main
// thread only.
#pragma once

#include <SDL.h>

#include "platform/ui/ScreenTransform.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UITouch.h"

class SdlEventTranslator {
 public:
  struct Action {
    enum class Kind {
      none,
      touch,
      application,  // `event` for the application
      refit,        // the window's size or density changed: place the screen again
      redraw,       // the window's contents were lost
    };
    Kind kind = Kind::none;
    UITouch touch;
    UIApplicationEvent event = UIApplicationEvent::willTerminate;
  };

  // `windowSize` (in window coordinates) places touch-screen touches, which SDL gives as
  // fractions of the window.
  Action translate(const SDL_Event& event, const ScreenTransform& transform, CGSize windowSize);

  // Ctrl+Q or Ctrl+W, with or without Shift, as a desktop's applications quit.
  static bool isQuitKey(const SDL_KeyboardEvent& key);

 private:
  Action mouse(const SDL_Event& event, const ScreenTransform& transform);
  static Action finger(const SDL_TouchFingerEvent& finger, const ScreenTransform& transform,
                       CGSize windowSize);
  Action window(const SDL_WindowEvent& event);

  bool mouseDown_ = false;
  // A window restored from a maximised state was never in the background.
  bool minimized_ = false;
};
