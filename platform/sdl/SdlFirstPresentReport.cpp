#include "platform/sdl/SdlFirstPresentReport.h"

#include <SDL_syswm.h>
#include <dlfcn.h>

#include <cstdio>
#include <ctime>

namespace {

// Waits until the X server has processed everything sent so far, the frame included. libX11 is
// already loaded by SDL; looking XSync up keeps the platform layer from linking it itself.
void syncWithDisplay(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  using XSyncFunction = int (*)(Display*, int);
  auto sync = reinterpret_cast<XSyncFunction>(dlsym(RTLD_DEFAULT, "XSync"));
  if (sync) sync(info.info.x11.display, 0);
}

}  // namespace

void SdlFirstPresentReport::notePresent(SDL_Window* window) {
  static bool reported = false;
  if (reported) return;
  reported = true;
  if (window) syncWithDisplay(window);
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  std::printf("first-present %lld.%09ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec);
  std::fflush(stdout);
}
