// Picks a window's renderer: the GPU's when there is one; SDL's own software renderer, drawing
// straight into the window system's buffer, when the only GL at hand rasterises on the CPU
// (Mesa's llvmpipe or softpipe, as on a virtual display), which costs several times more for
// the same 2D frames. A machine without a GPU device has no other GL: there the GL renderer is
// not even made to be asked, which spares the launch starting a GL driver it would not use.
#pragma once

#include <SDL.h>

#include <string>

class SdlRendererChoice {
 public:
  // No vsync: presenting must not hold up the run loop's timers. Null when none can be made.
  static SDL_Renderer* create(SDL_Window* window);
  // Whether the renderer draws into the window's own buffer, which keeps what was drawn from
  // one present to the next.
  static bool keepsWindowPicture(SDL_Renderer* renderer);
  // Whether the device folder (/dev) holds a GPU's node: a DRM card or render node, or the
  // NVIDIA driver's control node.
  static bool hasGpuDevice(const std::string& devices = "/dev");
};
