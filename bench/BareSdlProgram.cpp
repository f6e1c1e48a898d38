// The floor of the launch and idle benchmarks: the least an SDL program does to show one frame
// and then wait. Windowed it opens a 320 x 568 window with SDL's default renderer, clears it,
// presents and waits in SDL_WaitEvent; off-screen (SDLKIT_HEADLESS=1) it renders one frame with
// the software renderer onto a surface and waits for a signal. With
// SDLKIT_REPORT_FIRST_PRESENT=1 it prints the monotonic time of its first present, as the app
// does. SIGTERM, SIGINT or closing the window ends it with status 0.
#include <SDL.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/sdl/SdlFirstPresentReport.h"

namespace {

bool settingIsOn(const char* name) {
  const char* value = std::getenv(name);
  return value && std::strcmp(value, "1") == 0;
}

int runWindowed() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window =
      SDL_CreateWindow("Bare SDL", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 320, 568, 0);
  if (!window) return 1;
  // SDL's default, or, with BARE_SDL_SOFTWARE=1, its software renderer on the window system's
  // own buffer, as the app's window draws where the only GL rasterises on the CPU.
  bool software = settingIsOn("BARE_SDL_SOFTWARE");
  if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  Uint32 flags = software ? SDL_RENDERER_SOFTWARE : 0;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
  if (!renderer) return 1;
  SDL_SetRenderDrawColor(renderer, 251, 239, 217, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  if (settingIsOn("SDLKIT_REPORT_FIRST_PRESENT")) SdlFirstPresentReport::notePresent(window);
  SDL_Event event;
  while (SDL_WaitEvent(&event)) {
    if (event.type == SDL_QUIT) break;
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

int runOffScreen() {
  // Block the quit signals first, so that they wait for sigwait below.
  sigset_t quit;
  sigemptyset(&quit);
  sigaddset(&quit, SIGTERM);
  sigaddset(&quit, SIGINT);
  sigaddset(&quit, SIGHUP);
  sigprocmask(SIG_BLOCK, &quit, nullptr);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 1136, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return 1;
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) return 1;
  SDL_SetRenderDrawColor(renderer, 251, 239, 217, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  if (settingIsOn("SDLKIT_REPORT_FIRST_PRESENT")) SdlFirstPresentReport::notePresent(nullptr);
  int signal = 0;
  sigwait(&quit, &signal);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return 0;
}

}  // namespace

int main() {
  return settingIsOn("SDLKIT_HEADLESS") ? runOffScreen() : runWindowed();
}
