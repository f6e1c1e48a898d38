/*
 * Turns the loss of the X11 window into an orderly end of the app. The Xlib handlers and the event
 * check share the one state that watch() fills. A destroyed window shows up either as an event in
 * isWindowDestroyed() or as an error in onError(); the first to come sets `gone`, so the other
 * stays silent. A lost connection bypasses the event queue and ends the process inside its
 * handler. When the app closes its own window, windowClosing() goes before the teardown and
 * windowClosed() after it.
 */
#include "platform/sdl/SdlX11Watch.h"

#include <SDL_syswm.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

struct Watched {
  Display* display = nullptr;
  Window window = 0;
  bool gone = false;
  std::function<void()> terminate;
  int (*previousErrorHandler)(Display*, XErrorEvent*) = nullptr;
};

Watched& watched() {
  static Watched state;
  return state;
}

void requestTerminate() {
  SDL_Event quit{};
  // Only queued: an Xlib error handler must not make requests of the server, which ending the app
  // here could do.
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
}

int onConnectionLost(Display*) {
  // Xlib ends the process when this returns, so the terminate path runs here.
  auto terminate = std::move(watched().terminate);
  // Empty after windowClosing(), so a connection lost during teardown just exits with status 0.
  if (terminate) terminate();
  // _Exit flushes no stdio buffers, so pending output would be lost without this.
  std::fflush(nullptr);
  std::_Exit(0);
}

int onError(Display* display, XErrorEvent* error) {
  Watched& state = watched();
  bool aboutTheWindow = error->resourceid == state.window &&
                        (error->error_code == BadWindow || error->error_code == BadDrawable);
  if (aboutTheWindow && !state.gone) {
    state.gone = true;
    requestTerminate();
  }
  // Once the window is gone, requests about it fail until the app has ended.
  if (aboutTheWindow || state.gone) return 0;
  return state.previousErrorHandler ? state.previousErrorHandler(display, error) : 0;
}

}  // namespace

void SdlX11Watch::watch(SDL_Window* window, std::function<void()> terminate) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Watched& state = watched();
  state.display = info.info.x11.display;
  state.window = info.info.x11.window;
  state.gone = false;
  state.terminate = std::move(terminate);
  XSetIOErrorHandler(onConnectionLost);
  state.previousErrorHandler = XSetErrorHandler(onError);
  // SDL leaves system events off by default; without them isWindowDestroyed() would never see one.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool SdlX11Watch::isWindowGone() {
  return watched().gone && watched().window != 0;
}

void SdlX11Watch::windowClosing() {
  watched().gone = true;
  watched().terminate = nullptr;
}

void SdlX11Watch::windowClosed() {
  Watched& state = watched();
  // Waits until the server has answered all requests, so late errors reach onError() while it is
  // still installed.
  if (state.display) XSync(state.display, False);
  state.display = nullptr;
  state.window = 0;
}

bool SdlX11Watch::isWindowDestroyed(const SDL_Event& event) {
  if (event.type != SDL_SYSWMEVENT || !event.syswm.msg) return false;
  const SDL_SysWMmsg& message = *event.syswm.msg;
  if (message.subsystem != SDL_SYSWM_X11) return false;
  const XEvent& xevent = message.msg.x11.event;
  Watched& state = watched();
  // Already known (an error about the window came first): its quit is on the way.
  if (state.gone || state.window == 0) return false;
  if (xevent.type != DestroyNotify || xevent.xdestroywindow.window != state.window) return false;
  state.gone = true;
  return true;
}
