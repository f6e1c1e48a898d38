/*
 * Brings up SDL's video in a fixed order: the driver hint comes first, because initialising the
 * subsystem is what picks the driver, and the driver picked is then checked. Both ways of failing
 * throw the same message, built from the environment. The scale and area queries fall back to
 * neutral values when SDL cannot answer.
 */
#include "platform/sdl/SdlDisplay.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "platform/ui/WindowSizing.h"

namespace {

bool isSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

bool drawsOffScreen(const char* driver) {
  // A null driver name becomes empty and counts as off-screen.
  std::string name = driver ? driver : "";
  return name.empty() || name == "offscreen" || name == "dummy";
}

std::string displayDescription() {
  if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY")) return "DISPLAY is not set";
  if (isSet("DISPLAY")) return std::string("cannot open display ") + std::getenv("DISPLAY");
  return std::string("cannot reach ") + std::getenv("WAYLAND_DISPLAY");
}

}  // namespace

SdlDisplay::Unavailable SdlDisplay::unavailable(const std::string& reason) {
  return Unavailable(std::string("no display to show the window on (") + reason +
                     "); to draw off-screen instead, run with SDLKIT_HEADLESS=1");
}

void SdlDisplay::preferReachableDrivers() {
  if (isSet("SDL_VIDEODRIVER")) return;  // the user's own choice
  // Without a runtime folder no Wayland compositor can be reached, and libwayland says so on
  // stderr: go straight to X11.
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // An absolute path names the socket itself; a bare name such as wayland-0 is looked up inside
  // XDG_RUNTIME_DIR.
  bool waylandSocketGiven = wayland && wayland[0] == '/';
  if (!isSet("XDG_RUNTIME_DIR") && !waylandSocketGiven) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  }
}

void SdlDisplay::start() {
  preferReachableDrivers();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw unavailable(displayDescription());
  if (drawsOffScreen(SDL_GetCurrentVideoDriver())) {
    // The initialisation succeeded here, so it has to be undone before the throw.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw unavailable(displayDescription());
  }
}

void SdlDisplay::stop() {
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

float SdlDisplay::desktopScale() {
  const char* gdkScale = std::getenv("GDK_SCALE");
  float dpi = 0;
  // A failed query passes on 0 as the DPI, leaving GDK_SCALE to decide if it is set.
  if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) != 0) dpi = 0;
  return WindowSizing::desktopScale(gdkScale ? gdkScale : "", dpi).value_or(1);
}

CGSize SdlDisplay::usableArea() {
  SDL_Rect area{};
  if (SDL_GetDisplayUsableBounds(0, &area) != 0) return {};
  return {static_cast<float>(area.w), static_cast<float>(area.h)};
}
