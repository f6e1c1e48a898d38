// The off-screen picture: an ARGB8888 SDL surface over memory of its own, mapped with every
// page in place at once. The first frame writes all of it, and one mapping that brings its
// pages in costs less than the hundreds of page faults that writing into fresh memory takes.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <memory>

class SdlOffscreenSurface {
 public:
  // Null when the memory or the surface cannot be had.
  static std::unique_ptr<SdlOffscreenSurface> create(int width, int height);
  ~SdlOffscreenSurface();
  SdlOffscreenSurface(const SdlOffscreenSurface&) = delete;
  SdlOffscreenSurface& operator=(const SdlOffscreenSurface&) = delete;

  SDL_Surface* surface() const { return surface_; }

 private:
  SdlOffscreenSurface(void* pixels, std::size_t bytes, SDL_Surface* surface)
      : pixels_(pixels), bytes_(bytes), surface_(surface) {}

  void* pixels_;
  std::size_t bytes_;
  SDL_Surface* surface_;
};
