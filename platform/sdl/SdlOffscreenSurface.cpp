/*
 * Maps zeroed memory and wraps an SDL surface around it; the object owns both, and a failed step
 * leaves nothing mapped.
 */
#include "platform/sdl/SdlOffscreenSurface.h"

#include <sys/mman.h>

std::unique_ptr<SdlOffscreenSurface> SdlOffscreenSurface::create(int width, int height) {
  // At the limit, 16384 x 16384 x 4 bytes is 1 GiB, and the row pitch 65536 fits an int.
  if (width <= 0 || height <= 0 || width > (1 << 14) || height > (1 << 14)) return nullptr;
  std::size_t bytes = static_cast<std::size_t>(width) * height * 4;
  void* pixels = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
  if (pixels == MAP_FAILED) return nullptr;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, width * 4,
                                                            SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    munmap(pixels, bytes);
    return nullptr;
  }
  return std::unique_ptr<SdlOffscreenSurface>(new SdlOffscreenSurface(pixels, bytes, surface));
}

SdlOffscreenSurface::~SdlOffscreenSurface() {
  // SDL does not free pixels it was handed, so they are unmapped here, after the surface that
  // points at them.
  SDL_FreeSurface(surface_);
  munmap(pixels_, bytes_);
}
