/*
 * Sorts each SDL event by type and answers at most one action; whatever is ignored comes back as a
 * default Action, whose kind is none. Pointer positions pass through the screen transform, fingers
 * being scaled to window coordinates first. The two flags carry state from one event to the next,
 * so events must be fed in the order they arrive.
 */
#include "platform/sdl/SdlEventTranslator.h"

namespace {

using Action = SdlEventTranslator::Action;

Action applicationEvent(UIApplicationEvent event) {
  Action action;
  action.kind = Action::Kind::application;
  action.event = event;
  return action;
}

Action touchAt(CGPoint point, UITouchPhase phase) {
  Action action;
  action.kind = Action::Kind::touch;
  action.touch = {point, phase};
  return action;
}

// The event field keeps its default, willTerminate, so it means something only when the kind is
// application.
Action just(Action::Kind kind) {
  Action action;
  action.kind = kind;
  return action;
}

}  // namespace

bool SdlEventTranslator::isQuitKey(const SDL_KeyboardEvent& key) {
  // Alt and the logo key belong to the window manager's shortcuts.
  constexpr Uint16 others = KMOD_ALT | KMOD_GUI;
  // Masks are tested instead of comparing the whole state, so either Ctrl key works and Caps Lock
  // or Num Lock does not get in the way; Ctrl+Alt+Q fails the second test.
  bool control = (key.keysym.mod & KMOD_CTRL) != 0 && (key.keysym.mod & others) == 0;
  return key.type == SDL_KEYDOWN && control &&
         (key.keysym.sym == SDLK_q || key.keysym.sym == SDLK_w);
}

Action SdlEventTranslator::translate(const SDL_Event& event, const ScreenTransform& transform,
                                     CGSize windowSize) {
  switch (event.type) {
    case SDL_QUIT:
      return applicationEvent(UIApplicationEvent::willTerminate);
    case SDL_KEYDOWN:
      return isQuitKey(event.key) ? applicationEvent(UIApplicationEvent::willTerminate) : Action{};
    case SDL_WINDOWEVENT:
      return window(event.window);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONUP:
      return mouse(event, transform);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      return finger(event.tfinger, transform, windowSize);
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      return just(Action::Kind::redraw);
    default:
      return {};
  }
}

Action SdlEventTranslator::mouse(const SDL_Event& event, const ScreenTransform& transform) {
  // SDL also reports touch-screen touches as mouse events; those arrive as fingers.
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) break;
      // Only a left press from a real mouse sets this, so moves while hovering or with another
      // button held give no touch.
      mouseDown_ = true;
      return touchAt(transform.toPoints(CGPoint{float(event.button.x), float(event.button.y)}),
                     UITouchPhase::began);
    case SDL_MOUSEMOTION:
      if (!mouseDown_ || event.motion.which == SDL_TOUCH_MOUSEID) break;
      return touchAt(transform.toPoints(CGPoint{float(event.motion.x), float(event.motion.y)}),
                     UITouchPhase::moved);
    case SDL_MOUSEBUTTONUP:
      // A release without a press seen earlier is dropped, so a mouse touch never ends without
      // having begun.
      if (event.button.button != SDL_BUTTON_LEFT || !mouseDown_ ||
          event.button.which == SDL_TOUCH_MOUSEID) {
        break;
      }
      mouseDown_ = false;
      return touchAt(transform.toPoints(CGPoint{float(event.button.x), float(event.button.y)}),
                     UITouchPhase::ended);
    default:
      break;
  }
  return {};
}

Action SdlEventTranslator::finger(const SDL_TouchFingerEvent& finger,
                                  const ScreenTransform& transform, CGSize windowSize) {
  // A finger at x 0.25 in a window 800 wide lies at 200 in window coordinates, the same space the
  // mouse positions use.
  CGPoint point =
      transform.toPoints(CGPoint{finger.x * windowSize.width, finger.y * windowSize.height});
  UITouchPhase phase = finger.type == SDL_FINGERDOWN ? UITouchPhase::began
                       : finger.type == SDL_FINGERUP ? UITouchPhase::ended
                                                     : UITouchPhase::moved;
  return touchAt(point, phase);
}

Action SdlEventTranslator::window(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      return applicationEvent(UIApplicationEvent::willResignActive);
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      return applicationEvent(UIApplicationEvent::didBecomeActive);
    case SDL_WINDOWEVENT_MINIMIZED:
      minimized_ = true;
      return applicationEvent(UIApplicationEvent::didEnterBackground);
    case SDL_WINDOWEVENT_RESTORED:
      if (!minimized_) return {};
      // Cleared so that another restore without a new minimise answers nothing.
      minimized_ = false;
      return applicationEvent(UIApplicationEvent::willEnterForeground);
    // SDL sends SIZE_CHANGED for resizes by the user and by the program alike, so RESIZED needs no
    // case of its own. A move to another display can change the density while the size stays the
    // same.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
      return just(Action::Kind::refit);
    case SDL_WINDOWEVENT_EXPOSED:
      return just(Action::Kind::redraw);
    default:
      return {};
  }
}
